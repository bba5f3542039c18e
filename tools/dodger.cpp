#include "tools/dodger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/player.h"
#include "game/beatgame/stage.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "tools/scripted_run.h"
#include "tools/stage_run.h"

namespace ritmo {

namespace {

using Clock = std::chrono::steady_clock;
using scripted::Driver;
using scripted::Event;
using scripted::Keep;
using scripted::ScratchFolder;

// Where the mouse presses: the middle of the desktop action button.
constexpr double button_x = 990, button_y = 560;
// The nearest a hazard may come before it stops counting against an option, in pixels.
constexpr double far_enough = 300;
// How much an option is worth less for each pixel it leaves the player from the room's
// middle: enough to bring it back there when nothing is near, never enough to outweigh a
// hazard.
constexpr double off_middle_cost = 0.05;
// Steps the start room and the development room take before the stage plays, at most.
constexpr int stage_start_limit = 600;
// Steps from the completion to the stage menu, at most.
constexpr int menu_limit = 600;

enum KeyBit : std::uint8_t { key_w = 1, key_a = 2, key_s = 4, key_d = 8 };
constexpr std::pair<KeyBit, Key> key_bits[] = {{key_w, Key::w}, {key_a, Key::a}, {key_s, Key::s}, {key_d, Key::d}};

// One option of a choice: the keys held for its steps and, in free movement, a dash (a
// press and its release on the action button); as a cube, the button held.
struct Option {
    std::uint8_t keys = 0;
    bool button = false;
};

const std::vector<Option>& free_options() {
    static const std::vector<Option> options = [] {
        const std::uint8_t keys[] = {0,     key_w,         key_a,         key_s,         key_d,
                                     key_w | key_a, key_w | key_d, key_s | key_a, key_s | key_d};
        std::vector<Option> out;
        for (bool dash : {false, true})
            for (std::uint8_t k : keys) out.push_back({k, dash});
        return out;
    }();
    return options;
}

const std::vector<Option>& cube_options() {
    static const std::vector<Option> options = {{0, false}, {key_a, false}, {key_d, false},
                                                {0, true},  {key_a, true},  {key_d, true}};
    return options;
}

// The gap between two boxes, 0 where they overlap.
double gap(const Box& a, const Box& b) {
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(dx, dy);
}

// How an option's steps ended.
enum class Outcome { played, lost, completed };

struct Played {
    Outcome outcome = Outcome::played;
    double score = 0;
    bool lost_life = false;   // a life was lost, within what the run is allowed
};

struct Choice {
    int step = 0;
    std::size_t events = 0;   // the events decided before it
    std::uint8_t keys = 0;
    bool held = false;
    std::size_t losses = 0;
    double lives = 5;
    int slot = 0;
    Keep keep;
    std::vector<Option> order;   // the options to try, best first
    std::size_t tried = 0;
};

class Dodge {
public:
    Dodge(const GameAssets& assets, int stage, const DodgerLimits& limits)
        : assets_(assets),
          services_(Services::null()),
          world_(make_game_world(assets, services_, 1, 60, stage_dev_room(stage))),
          driver_{*world_, &events_, {}},
          stage_(stage),
          limits_(limits) {
        world_->drawing_enabled = false;
        for (int slot = std::max(limits.memory, 1) + 1; slot > 0; --slot) free_slots_.push_back(slot);
    }

    DodgerResult run();

private:
    World& w() { return *world_; }
    int step() const { return driver_.step; }
    void advance() {
        driver_.step_once();
        ++simulated_;
    }
    bool over_budget() const { return simulated_ >= limits_.budget; }
    void add(Event::Type type, Key key = Key::none, int later = 0);
    void apply(const Option& o, bool free);
    Played play(const Option& o, bool free);
    double score_here();
    void keep_choice();
    void order(Choice& c);
    void back_to(Choice& c);
    bool go_on();
    void allow_one_more();
    void drop_back();
    std::string slot_name(int slot) const { return "dodger" + std::to_string(slot); }

    const GameAssets& assets_;
    ScratchFolder scratch_;
    Services services_;
    std::unique_ptr<World> world_;
    std::vector<Event> events_;
    Driver driver_;
    int stage_;
    DodgerLimits limits_;
    std::vector<Choice> choices_;
    std::vector<int> free_slots_;
    std::vector<int> losses_;
    double lives_ = 5;
    std::uint8_t keys_ = 0;
    bool held_ = false;
    std::size_t allowed_ = 0;   // lives the run may lose
    int furthest_ = 0;          // the step of the furthest choice made
    int failures_ = 0;          // options failed since the search last got further
    long simulated_ = 0;
    bool completed_ = false;
};

void Dodge::add(Event::Type type, Key key, int later) {
    Event e;
    e.step = step() + 1 + later;
    e.type = type;
    e.x = button_x;
    e.y = button_y;
    e.key = key;
    events_.push_back(e);
}

// The keys first, then the button; a dash is a press and its release a step later.
void Dodge::apply(const Option& o, bool free) {
    for (const auto& [bit, key] : key_bits) {
        if ((keys_ & bit) && !(o.keys & bit)) add(Event::Type::key_release, key);
        if (!(keys_ & bit) && (o.keys & bit)) add(Event::Type::key_press, key);
    }
    keys_ = o.keys;
    const bool hold = !free && o.button;
    if (held_ != hold) add(hold ? Event::Type::press : Event::Type::release);
    held_ = hold;
    if (free && o.button && !held_) {
        add(Event::Type::press);
        add(Event::Type::release, Key::none, 1);
    }
}

// The nearest gap between the player and a hazard, capped, less the cost of standing off
// the middle of the room.
double Dodge::score_here() {
    const O_PLAYER_01_new* p = beat::player_of(w());
    if (!p) return 0;
    const Box me = w().shape_of(*p).bounds;
    double nearest = far_enough;
    for (const Instance* h : w().all_of(k::O_ENE_01)) {
        const Shape& s = w().shape_of(*h);
        if (!s.empty) nearest = std::min(nearest, gap(me, s.bounds));
    }
    const double off = std::hypot(p->x - beat::field_width / 2, p->y - beat::field_height / 2);
    return nearest - off_middle_cost * off;
}

Played Dodge::play(const Option& o, bool free) {
    Played r;
    r.score = far_enough;
    apply(o, free);
    for (int n = 0; n < limits_.every; ++n) {
        advance();
        if (w().exists(k::O_GG_new)) {
            r.outcome = Outcome::completed;
            completed_ = true;
            return r;
        }
        const O_PLAYER_01_new* p = beat::player_of(w());
        if (!p || w().exists(k::O_MUERTE)) {
            r.outcome = Outcome::lost;
            return r;
        }
        if (real_lt(p->vida, lives_)) {
            losses_.push_back(step());
            r.lost_life = true;
            if (losses_.size() > allowed_ || real_lt(p->vida, 1)) {
                r.outcome = Outcome::lost;
                return r;
            }
        }
        lives_ = p->vida;
        r.score = std::min(r.score, score_here());
    }
    return r;
}

// The run as it stands becomes a choice: every option is played from it and scored.
void Dodge::keep_choice() {
    if (static_cast<int>(choices_.size()) >= std::max(limits_.memory, 1)) {
        free_slots_.push_back(choices_.front().slot);
        choices_.erase(choices_.begin());
    }
    Choice c;
    c.step = step();
    c.events = events_.size();
    c.keys = keys_;
    c.held = held_;
    c.losses = losses_.size();
    c.lives = lives_;
    c.slot = free_slots_.back();
    free_slots_.pop_back();
    c.keep.take(w(), driver_);
    w().save_state(slot_name(c.slot));
    if (step() > furthest_) {
        furthest_ = step();
        failures_ = 0;
    }
    choices_.push_back(std::move(c));
    order(choices_.back());
}

void Dodge::back_to(Choice& c) {
    events_.resize(c.events);
    c.keep.bring_back(w(), driver_, slot_name(c.slot));
    ++simulated_;
    keys_ = c.keys;
    held_ = c.held;
    losses_.resize(c.losses);
    lives_ = c.lives;
    completed_ = false;
}

// The options that lose no more than the run may, best first: a completion, then those
// with no life lost by their score, then those with one.
void Dodge::order(Choice& c) {
    const bool free = beat::free_mode(globals_of(w()));
    const std::vector<Option>& options = free ? free_options() : cube_options();
    struct Scored {
        int rank;
        double score;
        std::size_t index;
    };
    std::vector<Scored> scored;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (i > 0) back_to(c);
        const Played p = play(options[i], free);
        if (p.outcome == Outcome::lost) continue;
        scored.push_back({p.outcome == Outcome::completed ? 0 : p.lost_life ? 2 : 1, p.score, i});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.score > b.score;
    });
    c.order.clear();
    for (const Scored& s : scored) c.order.push_back(options[s.index]);
    c.tried = 0;
}

void Dodge::drop_back() {
    free_slots_.push_back(choices_.back().slot);
    choices_.pop_back();
}

// No branch within reach avoids a hit: the run may lose one more life, and the latest
// choice is scored again.
void Dodge::allow_one_more() {
    ++allowed_;
    failures_ = 0;
    Choice& c = choices_.back();
    back_to(c);
    order(c);
}

// Plays the next option of the latest choice with one left, going back as far as it
// must; false when the budget is spent.
bool Dodge::go_on() {
    while (!over_budget()) {
        Choice& c = choices_.back();
        if (c.tried >= c.order.size()) {
            ++failures_;
            if (choices_.size() == 1 || failures_ > limits_.patience) allow_one_more();
            else drop_back();
            continue;
        }
        back_to(c);
        const Option o = c.order[c.tried++];
        const Played p = play(o, beat::free_mode(globals_of(w())));
        if (p.outcome != Outcome::lost) return true;
        ++failures_;
    }
    return false;
}

DodgerResult Dodge::run() {
    DodgerResult r;
    const Clock::time_point started = Clock::now();
    const int stage_kind = StageMaker::kind_of_stage(stage_);
    if (stage_kind < 0 || w().room_index(stage_dev_room(stage_)) < 0 || !w().start(first_game_room())) {
        r.why = "no stage " + std::to_string(stage_);
        return r;
    }
    while (!(w().room().name == beat::play_room && w().exists(stage_kind) && beat::player_of(w()))) {
        if (step() > stage_start_limit) {
            r.why = "the stage does not start (is its cue file sound?)";
            return r;
        }
        advance();
    }
    keep_choice();
    while (!completed_) {
        if (!go_on()) {
            r.why = "the search ran out of steps";
            break;
        }
        if (!completed_) keep_choice();
    }
    if (completed_) {
        // The player is gone; nothing held is left down for the menu.
        apply({}, true);
        for (int n = 0; n < menu_limit && w().room().name != beat::stage_menu_room; ++n) advance();
        r.script = scripted::script_of(events_);
        r.facts = play_stage_input(assets_, stage_, 60, r.script, step());
        const StageRunFacts at30 = play_stage_input(assets_, stage_, 30, r.script, step());
        r.completed = r.facts.proven() && at30.proven() && r.facts.menu_step == step();
        if (!r.completed) r.why = "the input found does not play again to the stage menu";
    }
    r.simulated = simulated_;
    r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return r;
}

}  // namespace

DodgerResult dodge(const GameAssets& assets, int stage, const DodgerLimits& limits) {
    Dodge d(assets, stage, limits);
    return d.run();
}

StageRunFacts play_stage_input(const GameAssets& assets, int stage, int fps, const std::string& script, int steps) {
    StageRunOptions options;
    options.stage = stage;
    options.input = script;
    options.fps = fps;
    options.steps = steps;
    options.limit = stage_start_limit + 20000 + menu_limit;
    const StageRun run = record_stage_run(assets, options);
    StageRunFacts f;
    if (!run.problems.empty()) return f;
    const int end = run.completion();
    const int menu = run.stage_menu();
    if (menu >= 0) f.menu_step = static_cast<int>(run.steps[static_cast<std::size_t>(menu)].step);
    if (end >= 0) {
        f.end_step = static_cast<int>(run.steps[static_cast<std::size_t>(end)].step);
        f.end_frame = run.steps[static_cast<std::size_t>(end)].timeline;
    }
    // Up to the completion, or the whole run when there is none.
    const std::size_t last = end >= 0 ? static_cast<std::size_t>(end) : run.steps.size();
    std::uint64_t first_player = 0;
    for (std::size_t n = 0; n < last; ++n) {
        const StageStep& st = run.steps[n];
        if (st.death) f.died = true;
        if (!st.player_present) continue;
        if (first_player == 0) first_player = st.player_id;
        if (st.player_id != first_player) f.first_player = false;
        if (st.hit) f.losses.push_back(static_cast<int>(st.step));
        f.fewest_lives = std::min(f.fewest_lives, static_cast<int>(std::lround(st.vida)));
    }
    return f;
}

std::string stage_input_file_text(int stage, const DodgerResult& r) {
    std::string text = "# Beat stage " + std::to_string(stage) + " from " + stage_dev_room(stage) +
                       " (through the start room, seed 1, desktop keys), found by the dodger:\n"
                       "# W, A, S and D, and the mouse on the action button.\n";
    text += r.script;
    text += "# steps " + std::to_string(r.facts.menu_step) + "\n";
    return text;
}

}  // namespace ritmo
