#include "tools/autoplay.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/levels.h"
#include "game/state/vehicles.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/startup.h"
#include "game/state/run_state.h"
#include "platform/headless/headless.h"
#include "tools/scripted_run.h"

namespace ritmo {

const std::vector<int>& coin_kinds() {
    static const std::vector<int> kinds = [] {
        std::vector<int> all(family_kinds<Family::coin>.begin(), family_kinds<Family::coin>.end());
        all.insert(all.end(), family_kinds<Family::uncounted_coin>.begin(), family_kinds<Family::uncounted_coin>.end());
        return all;
    }();
    return kinds;
}

namespace {

using Clock = std::chrono::steady_clock;
using scripted::Driver;
using scripted::Event;
using scripted::Keep;
using scripted::ScratchFolder;
using scripted::script_of;

constexpr const char* editor_room = "R_EDITOR";


// The world of a course, started as the command line starts it (seed 1): a level room is
// gone to from the start room, an editor level opened there.
std::unique_ptr<World> course_world(const GameAssets& assets, Services& services, int fps,
                                    const AutoplayTarget& course) {
    std::unique_ptr<World> world =
        make_game_world(assets, services, 1, fps, course.editor_level() ? std::string() : course.room);
    if (course.editor_level()) open_saved_level_at_start(*world, course.level);
    return world;
}

// Where a press lands: well inside the jump zone in either touch layout, right of the
// A and D zones of free movement.
constexpr double press_dx = 600, press_dy = 250;
// How far below its feet (above them, under reversed gravity) a standing body meets the floor.
constexpr double standing_reach = 3;
// A coin this far behind the runner was passed by.
constexpr double coin_passed = 100;
// Steps the editor's controls take to settle after the opening curtain has drawn back,
// before a key reaches them.
constexpr int editor_settle_steps = 2;

bool free_movement_room(const std::string& room) {
    const LevelRow* row = level_room(room);
    return row && real_eq(row->play_mode, 2);
}


int coins_left(const World& w) {
    int n = 0;
    for (int kind : coin_kinds()) n += w.count_including_inactive(kind);
    return n;
}

// The level end reached: a completion object stands and a level end is gone, which only
// the body's touch takes. Leaving the room completes a level too, but proves nothing of
// its course, and a search would soon find the way out over the ceiling.
int level_ends_left(const World& w) { return w.count_including_inactive(k::OBJ_300_LEVEL_END); }

// How far past the room's right edge a body's box may reach at the end of the step
// before it leaves: the body runs at most this far in a step.
constexpr double exit_reach = 64;

// The end of a course as each kind of course has it. A level room is done at its level
// end. An editor level has none of its own: it is done when the test's body leaves the
// room past its right edge (the completion object stands and the body is gone), which the
// body's box at the end of the step before tells from a fall through another side.
class Finish {
public:
    explicit Finish(bool editor_level) : editor_level_(editor_level) {}

    // At the level's entry: the level ends the room holds.
    void enter(const World& w) { level_ends_ = level_ends_left(w); }
    // Before every step: where the body stands.
    void note(const World& w) {
        const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
        at_right_edge_ = false;
        if (!body) return;
        const Shape& shape = w.shape_of(*body);
        const double x = body->x, y = body->y;
        const Box box = shape.empty ? Box{x, y, x, y} : shape.bounds;
        at_right_edge_ = box.right > w.room().width - exit_reach && box.bottom >= 0 && box.top <= w.room().height;
    }
    bool reached(const World& w) const {
        if (!w.exists(k::O_GG)) return false;
        if (!editor_level_) return level_ends_left(w) < level_ends_;
        return at_right_edge_ && !w.exists(k::O_CONTROL_PLAYERS_ALV_XD);
    }

private:
    bool editor_level_;
    int level_ends_ = 0;
    bool at_right_edge_ = false;   // the body's box, at the last step noted, reached the right edge
};

int resolved_kind(const World& w, const PlacedInstance& p) {
    if (p.kind >= 0) return p.kind;
    const int named = w.kinds().number_of(p.kind_name);
    if (named >= 0) return named;
    if (!p.kind_name.empty() && std::all_of(p.kind_name.begin(), p.kind_name.end(), ::isdigit))
        return std::atoi(p.kind_name.c_str());
    return -1;
}

// An orb by its family, its own row's or the nearest ancestor's: an element object made
// under an orb (the turning orb) is tapped as the orb it is.
bool is_orb(int kind) {
    const Element* e = element_row_of(kind);
    return e && e->family == Family::orb;
}
bool is_coin(int kind) { return std::find(coin_kinds().begin(), coin_kinds().end(), kind) != coin_kinds().end(); }

const std::vector<int>& orb_kinds() {
    static const std::vector<int> kinds(family_kinds<Family::orb>.begin(), family_kinds<Family::orb>.end());
    return kinds;
}

// The x of every instance of the kinds that stands in the world, asleep or not, in order.
std::vector<double> standing_at(const World& w, const std::vector<int>& kinds) {
    std::vector<double> xs;
    for (int kind : kinds)
        for (const Instance* i : w.all_of_including_inactive(kind)) xs.push_back(i->x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The x of every instance the room file places of the kinds a test picks, in order.
std::vector<double> places_of(const World& w, bool (*pick)(int)) {
    std::vector<double> xs;
    const RoomDesc* desc = w.rooms().get(w.room().index);
    if (!desc) return xs;
    for (const PlacedInstance& p : desc->instances)
        if (pick(resolved_kind(w, p))) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Whether the body overlaps an orb; `orb_xs` are where the room places them, so that a
// body far from every orb costs no query.
bool touches_orb(const World& w, const Instance& body, const std::vector<double>& orb_xs) {
    constexpr double near = 150;
    const auto at = std::lower_bound(orb_xs.begin(), orb_xs.end(), body.x - near);
    if (at == orb_xs.end() || *at > body.x + near) return false;
    for (int orb : family_kinds<Family::orb>)
        if (w.place_meeting(body, body.x, body.y, orb)) return true;
    return false;
}

// The spider and the voider carry more of the run than their place and speed: the
// spider its tap latch `salto`, and both the landing's motion state g.modo[1], which the
// spider's shot reads. Only theirs are mixed into what makes two choices the same, so
// that the other vehicles' searches stay as they were.
bool carries_a_latch(const Instance& body) {
    const VehicleRow* v = vehicle_of_body(body.kind());
    return v && (v->vehicle == Vehicle::spider || v->vehicle == Vehicle::voider);
}

// The later bodies keep their pull toward the floor side (the built-in gravity) from step
// to step, standing too, and the legacy cube's rise and dash change it: what the next
// steps do depends on it.
bool keeps_its_pull(const Instance& body) {
    const VehicleRow* v = vehicle_of_body(body.kind());
    return v && (v->vehicle == Vehicle::spider || v->vehicle == Vehicle::voider || v->vehicle == Vehicle::legacy_cube);
}

// The body's own `salto`, 0 for a body without one.
double latch_of(const Instance& body) {
    struct Reader : FieldVisitor {
        double salto = 0;
        void field(const char* name, double& v) override {
            if (std::strcmp(name, "salto") == 0) salto = v;
        }
        void field(const char*, int&) override {}
        void field(const char*, bool&) override {}
        void field(const char*, std::string&) override {}
    } reader;
    const_cast<Instance&>(body).visit_fields(reader);
    return reader.salto;
}

bool standing(World& w, const Instance& body) {
    const double sign = real_eq(globals_of(w).gravedad[0], -1) ? -1 : 1;
    return !w.place_free(body, body.x, body.y + sign * standing_reach);
}

// What one option of a choice does: with the pointer (nothing, a tap: a press and its
// release a step later, or a change of its hold) and, in free movement, with the keys.
enum class PointerMove : std::uint8_t { none, tap, change };
enum KeysHeld : std::uint8_t { keys_d, keys_none, keys_a };

struct Option {
    PointerMove pointer = PointerMove::none;
    std::uint8_t keys = keys_d;
};

// A save state of the run on its present path. Choices come every step or two, and a
// save state of a long level costs more than a few steps: a choice is taken back to by
// the latest checkpoint at or before it and the steps between played again.
struct Checkpoint {
    int step;
    int slot;
    Keep keep;
};

struct Choice {
    int step;
    std::size_t events;    // the events decided before it
    double runner_x;
    int stall;
    bool stall_held_back;
    bool held;
    std::uint8_t keys;
    std::vector<Option> options;
    std::uint64_t key;       // its state, among those met
    std::size_t tried = 1;   // options played so far (the first at once)
};

// Where a search from a run under way may stop: the body's state after a step (with the
// pointer's hold and the keys) from which the run is known to complete.
using Rejoins = std::function<bool(int step, std::uint64_t state)>;
std::uint64_t run_signature(World& w);
std::uint64_t with_hold(std::uint64_t signature, bool held, std::uint8_t keys) {
    return (signature ^ (held ? 0x9e3779b97f4a7c15ull : 0)) * 1099511628211ull + keys;
}

// A world of a search's own, in a save folder of its own.
struct OwnWorld {
    ScratchFolder scratch;
    Services services = Services::null();
    std::unique_ptr<World> world;

    OwnWorld(const GameAssets& assets, const AutoplayTarget& course, int fps)
        : scratch(course.save_dir), world(course_world(assets, services, fps, course)) {
        scripted::draw_as_the_command_line(*world);
    }
};

class Search {
public:
    Search(const GameAssets& assets, const AutoplayTarget& course, int fps, const AutoplayLimits& limits)
        : Search(std::make_unique<OwnWorld>(assets, course, fps), nullptr, course, fps, limits) {}
    // A search in another's world, from a run under way there (run_from).
    Search(World& world, const AutoplayTarget& course, int fps, const AutoplayLimits& limits)
        : Search(nullptr, &world, course, fps, limits) {}

private:
    Search(std::unique_ptr<OwnWorld> own, World* world, const AutoplayTarget& course, int fps,
           const AutoplayLimits& limits)
        : own_(std::move(own)),
          world_(own_ ? own_->world.get() : world),
          driver_{*world_, &events_, {}},
          room_(course.room),
          editor_level_(course.editor_level()),
          fps_(fps),
          limits_(limits),
          free_movement_(!editor_level_ && free_movement_room(course.room)),
          finish_(editor_level_) {
        for (int slot = std::max(limits.memory, 1); slot > 0; --slot) free_slots_.push_back(slot);
    }

public:
    AutoplayResult run();
    // From the state kept at a step of a run in the level room, with the events decided so
    // far (those before it among them), on to a step whose state `rejoins` knows, or to the
    // level end. The states met are shared with `met`, and left there when they proved
    // nothing: each of them was searched through and every way from it failed.
    // The pointer is changed first at the steps of `hints` (in order), where it can be.
    bool run_from(const Keep& keep, const std::string& state, std::vector<Event> events, const Rejoins& rejoins,
                  std::unordered_set<std::uint64_t>& met, const std::vector<int>& hints);
    const std::vector<Event>& events() const { return events_; }
    long simulated() const { return simulated_; }
    // The states after each step of the run found by run_from, from the step it began at.
    const std::vector<std::uint64_t>& path() const { return path_; }
    int path_from() const { return path_from_; }

private:
    World& w() { return *world_; }
    int step() const { return driver_.step; }
    bool lost();
    bool held_back(const Instance& runner);
    void advance();
    std::optional<std::uint64_t> quiet_state();
    bool search(const Rejoins* rejoins, AutoplayResult& r);
    void start_editor_test();
    bool go_back();
    void make_checkpoint();
    std::vector<Option> options_here(const Instance& body);
    std::uint64_t state_key(const Instance& body);
    void play(const Option& o);
    void add(Event::Type type, Key key = Key::none);
    std::string slot_name(int slot) const { return "autoplay" + std::to_string(slot); }

    std::unique_ptr<OwnWorld> own_;   // none in another's world
    World* world_;
    std::vector<Event> events_;
    Driver driver_;
    std::string room_;
    bool editor_level_;
    int fps_;
    AutoplayLimits limits_;
    bool free_movement_;
    Finish finish_;
    std::deque<Checkpoint> checkpoints_;
    std::deque<Choice> choices_;
    std::vector<int> free_slots_;
    std::unordered_set<std::uint64_t> own_met_;
    std::unordered_set<std::uint64_t>* met_ = &own_met_;
    const std::vector<int>* hints_ = nullptr;
    bool forget_met_ = false;   // a choice given up is no longer among the states met
    std::vector<std::uint64_t> path_;   // run_from's states after each step, 0 with events pending
    int path_from_ = 0;
    long simulated_ = 0;
    int quiet_until_ = 0;   // no choice before this step: a tap is still under way
    double runner_x_ = 0;
    int stall_ = 0;
    bool stall_held_back_ = false;   // the runner stood against a block at some step of the stall
    bool in_level_ = false;
    bool held_ = false;
    std::uint8_t keys_ = keys_d;
    bool gave_up_ = false;   // choices were forgotten, so a failure is not the last word
    std::vector<double> coin_xs_, orb_xs_;
    int coins_in_room_ = 0;
};

// A death, a run that no longer moves on, one that has gone on too long, or one that has
// left a coin behind when every coin is to be taken; in the editor also a test that has
// ended (its body left the view).
bool Search::lost() {
    if (w().room().name != room_) return in_level_;
    if (w().exists(k::O_MUERTE_01)) return true;
    if (editor_level_ && in_level_ && editing(globals_of(w()))) return true;
    const Instance* body = w().first(k::O_CONTROL_PLAYERS_ALV_XD);
    if (!in_level_) {
        if (!body) return false;
        in_level_ = true;
        // An editor level's elements come from its file, not from the room's.
        coin_xs_ = editor_level_ ? standing_at(w(), coin_kinds()) : places_of(w(), is_coin);
        orb_xs_ = editor_level_ ? standing_at(w(), orb_kinds()) : places_of(w(), is_orb);
        coins_in_room_ = coins_left(w());
        finish_.enter(w());
    }
    // A body inside a teleport's carrier is away for a few steps; the runner goes on.
    if (const Instance* runner = w().first(k::object294)) {
        if (real_gt(runner->x, runner_x_)) {
            runner_x_ = runner->x;
            stall_ = 0;
            stall_held_back_ = false;
        } else if (++stall_ > (fps_ == 60 ? limits_.stall_steps : (limits_.stall_steps + 1) / 2)) {
            return true;
        } else {
            // Once held back, the stall is as good as lost whatever the run does next: let go
            // of D, walk back, wait.
            stall_held_back_ = stall_held_back_ || held_back(*runner);
            if (stall_held_back_ && stall_ > (fps_ == 60 ? limits_.held_back_steps : (limits_.held_back_steps + 1) / 2))
                return true;
        }
        if (limits_.every_coin && !coin_xs_.empty()) {
            const auto passed = std::lower_bound(coin_xs_.begin(), coin_xs_.end(), runner_x_ - coin_passed) -
                                coin_xs_.begin();
            if (coins_in_room_ - coins_left(w()) < passed) return true;
        }
    }
    return step() > limits_.max_run_steps;
}

// Whether the runner, facing right, stands against a block. The walker of free movement
// is never killed by a block's side, and at 30 the runner stops up to a whole step short
// of one, past the reach of the body's probe: a run held back there lives on, and would
// only jump at the last step before it counted as stalled (or, in free movement, let go
// of D and wait or walk back as long). A player jumps up onto the block instead.
bool Search::held_back(const Instance& runner) {
    if (!real_eq(globals_of(w()).dimension[0], 0)) return false;
    // The runner's step at the fastest speed: wherever it stopped short, the block is in reach.
    const double reach = fps_ == 60 ? 20 : 40;
    return w().place_meeting(runner, runner.x + reach, runner.y, k::OBJ_0_SOLID) ||
           w().place_meeting(runner, runner.x + reach, runner.y, k::O_PISO_01);
}

// Keeps the run as it stands; past the memory the oldest checkpoint goes, and with it
// every choice before the oldest left.
void Search::make_checkpoint() {
    if (static_cast<int>(checkpoints_.size()) >= std::max(limits_.memory, 1)) {
        free_slots_.push_back(checkpoints_.front().slot);
        checkpoints_.pop_front();
        while (!choices_.empty() && choices_.front().step < checkpoints_.front().step) {
            if (forget_met_) met_->erase(choices_.front().key);
            choices_.pop_front();
        }
        gave_up_ = true;
    }
    Checkpoint cp{step(), free_slots_.back(), {}};
    free_slots_.pop_back();
    cp.keep.take(w(), driver_);
    w().save_state(slot_name(cp.slot));
    checkpoints_.push_back(std::move(cp));
}

// Back to the latest choice with an option left; false when none is left.
bool Search::go_back() {
    while (!choices_.empty() && choices_.back().tried >= choices_.back().options.size()) choices_.pop_back();
    if (choices_.empty()) return false;
    Choice& c = choices_.back();
    // Checkpoints past the choice belong to the branches given up.
    while (!checkpoints_.empty() && checkpoints_.back().step > c.step) {
        free_slots_.push_back(checkpoints_.back().slot);
        checkpoints_.pop_back();
    }
    if (checkpoints_.empty()) return false;
    const Option o = c.options[c.tried++];
    events_.resize(c.events);
    const Checkpoint& cp = checkpoints_.back();
    cp.keep.bring_back(w(), driver_, slot_name(cp.slot));
    ++simulated_;
    while (step() < c.step) advance();
    runner_x_ = c.runner_x;
    stall_ = c.stall;
    stall_held_back_ = c.stall_held_back;
    held_ = c.held;
    keys_ = c.keys;
    quiet_until_ = 0;   // the choice stood past every quiet time before it
    play(o);
    return true;
}

// The body's place is noted before the step, which may take it out of the room.
void Search::advance() {
    finish_.note(w());
    driver_.step_once();
    ++simulated_;
    if (!forget_met_) return;
    const std::size_t at = static_cast<std::size_t>(step() - path_from_);
    if (path_.size() <= at) path_.resize(at + 1, 0);
    path_[at] = quiet_state().value_or(0);
}

// The state after this step when every event decided has been fed, else none.
std::optional<std::uint64_t> Search::quiet_state() {
    if (driver_.next < events_.size() || step() < quiet_until_) return std::nullopt;
    return with_hold(run_signature(w()), held_, keys_);
}

// The editor room settles as a player finds it (the runner's warm-up restarts it once, the
// level is loaded, the opening curtain draws back), then a Space release starts the test.
void Search::start_editor_test() {
    const int settle_limit = 20 * fps_;
    auto settled = [&] {
        return w().room().name == room_ && real_eq(globals_of(w()).ya[0], 1) && w().exists(k::EDITOR_CUBO_START) &&
               !w().exists(k::OPEN);
    };
    while (!settled() && step() < settle_limit) advance();
    for (int n = 0; n < editor_settle_steps; ++n) advance();
    add(Event::Type::key_press, Key::space);
    advance();
    add(Event::Type::key_release, Key::space);
    advance();
}

void Search::add(Event::Type type, Key key) {
    const View& v = w().room().view;
    Event e;
    e.step = step() + 1;
    e.type = type;
    e.x = std::round(v.x + press_dx);
    e.y = std::round(v.y + press_dy);
    e.key = key;
    events_.push_back(e);
}

// The keys first: the events of a step stand together, in the order the script feeds them.
void Search::play(const Option& o) {
    if (o.keys != keys_) {
        if (keys_ == keys_d) add(Event::Type::key_release, Key::d);
        if (keys_ == keys_a) add(Event::Type::key_release, Key::a);
        if (o.keys == keys_d) add(Event::Type::key_press, Key::d);
        if (o.keys == keys_a) add(Event::Type::key_press, Key::a);
        keys_ = o.keys;
        quiet_until_ = std::max(quiet_until_, step() + 1);
    }
    switch (o.pointer) {
        case PointerMove::none:
            break;
        case PointerMove::tap:
            add(Event::Type::press);
            events_.push_back(events_.back());
            events_.back().step += 1;
            events_.back().type = Event::Type::release;
            quiet_until_ = step() + 2;
            break;
        case PointerMove::change:
            add(held_ ? Event::Type::release : Event::Type::press);
            held_ = !held_;
            quiet_until_ = std::max(quiet_until_, step() + 1);
            break;
    }
}

// The options of a choice here, the one to play first first; none when the step is no
// choice.
std::vector<Option> Search::options_here(const Instance& body) {
    // The vehicles that steer by the hold and by taps in the air (the vehicle rows' steering)
    // take a choice every few steps: fine enough for them, and it keeps the tree small.
    const int hold_every = fps_ == 60 ? 2 : 1;
    const int tap_every = fps_ == 60 ? 3 : 2;
    const int keys_every = fps_ == 60 ? 30 : 15;
    std::vector<PointerMove> moves;
    const VehicleRow* vehicle = vehicle_of_body(body.kind());
    if (vehicle) switch (vehicle->steering) {
        case Steering::tap_standing:
        case Steering::tap_air: {
            // A hold is begun only on an orb (the rise and the dash last while it holds);
            // once begun, it may end every few steps.
            const bool orb = touches_orb(w(), body, orb_xs_);
            const bool taps = vehicle->steering == Steering::tap_standing ? standing(w(), body)
                                                                         : step() % tap_every == 0;
            if (held_) {
                if (step() % hold_every == 0) moves = {PointerMove::none, PointerMove::change};
            } else if (orb) {
                moves = {PointerMove::none, PointerMove::tap, PointerMove::change};
            } else if (taps) {
                moves = {PointerMove::none, PointerMove::tap};
            }
            break;
        }
        case Steering::hold:
            if (step() % hold_every == 0) moves = {PointerMove::none, PointerMove::change};
            break;
        case Steering::hold_standing:
            // The robot boosts only from the floor; once it flies, letting go ends the boost.
            if (held_ ? step() % hold_every == 0 : standing(w(), body) || touches_orb(w(), body, orb_xs_))
                moves = {PointerMove::none, PointerMove::change};
            break;
    }
    const bool keys_choice = free_movement_ && step() % keys_every == 0;
    if (moves.empty() && !keys_choice) return {};
    if (moves.empty()) moves = {PointerMove::none};
    std::vector<Option> out;
    for (PointerMove m : moves) out.push_back({m, keys_});
    if (keys_choice)
        for (std::uint8_t keys : {keys_d, keys_none, keys_a})
            if (keys != keys_)
                for (PointerMove m : moves) out.push_back({m, keys});
    return out;
}

// What makes two choices the same: the step, the body and the run as the rules read them.
// Two runs that meet here go on alike, so one that failed need not be searched again.
std::uint64_t Search::state_key(const Instance& body) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](double v, double per) {
        const long long q = std::llround(v * per);
        unsigned char bytes[sizeof q];
        std::memcpy(bytes, &q, sizeof q);
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    const Globals& g = globals_of(w());
    mix(step(), 1);
    mix(body.kind(), 1);
    mix(body.x, 1);
    mix(body.y, 2);
    mix(body.vspeed, 4);
    mix(body.hspeed, 4);
    for (int a : body.alarm) mix(a, 1);
    if (const Instance* runner = w().first(k::object294)) mix(runner->x, 2);
    mix(g.gravedad[0], 1);
    mix(g.teni[0], 4);
    mix(g.velocidad[0], 4);
    mix(g.dimension[0], 1);
    mix(g.modo[0], 1);
    if (carries_a_latch(body)) {
        mix(latch_of(body), 1);
        mix(g.modo[1], 1);
    }
    if (keeps_its_pull(body)) {
        mix(body.gravity, 100);
        mix(body.gravity_direction, 1);
    }
    mix(held_ ? 1 : 0, 1);
    mix(keys_, 1);
    if (limits_.every_coin) mix(coins_left(w()), 1);
    return h;
}

AutoplayResult Search::run() {
    AutoplayResult r;
    if (w().room_index(room_) < 0 || !w().start(first_game_room())) {
        r.why = "no room " + room_;
        return r;
    }
    if (free_movement_) add(Event::Type::key_press, Key::d);
    if (editor_level_) start_editor_test();
    search(nullptr, r);
    r.script = script_of(events_);
    r.simulated = simulated_;
    r.coins_in_room = coins_in_room_;
    r.coins = coins_in_room_ - (in_level_ ? coins_left(w()) : 0);
    return r;
}

bool Search::run_from(const Keep& keep, const std::string& state, std::vector<Event> events, const Rejoins& rejoins,
                      std::unordered_set<std::uint64_t>& met, const std::vector<int>& hints) {
    events_ = std::move(events);
    hints_ = &hints;
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.step < b.step; });
    met_ = &met;
    forget_met_ = true;
    keep.bring_back(w(), driver_, state);
    ++simulated_;
    // The pointer and the keys as the events leave them; no choice before the last is fed.
    keys_ = free_movement_ ? keys_none : keys_d;
    for (const Event& e : events_) {
        if (e.pointer()) held_ = e.type == Event::Type::press;
        else if (e.key == Key::d || e.key == Key::a)
            keys_ = e.type == Event::Type::key_release ? keys_none : e.key == Key::d ? keys_d : keys_a;
        quiet_until_ = std::max(quiet_until_, e.step);
    }
    in_level_ = true;
    coin_xs_ = editor_level_ ? standing_at(w(), coin_kinds()) : places_of(w(), is_coin);
    orb_xs_ = editor_level_ ? standing_at(w(), orb_kinds()) : places_of(w(), is_orb);
    coins_in_room_ = coins_left(w());
    finish_.enter(w());
    if (const Instance* runner = w().first(k::object294)) runner_x_ = runner->x;
    path_from_ = step();
    AutoplayResult r;
    const bool found = search(&rejoins, r);
    // The states on the way taken were not searched through.
    for (const Choice& c : choices_) met_->erase(c.key);
    return found;
}

// The search itself, from where the run stands; with `rejoins`, a quiet step in a state
// it knows completes too.
bool Search::search(const Rejoins* rejoins, AutoplayResult& r) {
    const int checkpoint_every = fps_ == 60 ? 12 : 6;
    while (simulated_ < limits_.max_steps) {
        const Instance* body = in_level_ ? w().first(k::O_CONTROL_PLAYERS_ALV_XD) : nullptr;
        bool pruned = false;
        if (body && step() >= quiet_until_ && w().room().name == room_) {
            std::vector<Option> options = options_here(*body);
            // Where the hints have the pointer change next step, that is tried first.
            if (hints_ && std::binary_search(hints_->begin(), hints_->end(), step() + 1))
                std::stable_partition(options.begin(), options.end(),
                                      [](const Option& o) { return o.pointer != PointerMove::none; });
            if (!options.empty()) {
                const std::uint64_t key = state_key(*body);
                if (!met_->insert(key).second) {
                    pruned = true;
                } else {
                    if (checkpoints_.empty() || step() - checkpoints_.back().step >= checkpoint_every)
                        make_checkpoint();
                    choices_.push_back(
                        Choice{step(), events_.size(), runner_x_, stall_, stall_held_back_, held_, keys_, std::move(options), key});
                    play(choices_.back().options[0]);
                }
            }
        }
        if (!pruned) {
            advance();
            if (finish_.reached(w()) && !w().exists(k::O_MUERTE_01) &&
                (!limits_.every_coin || coins_left(w()) == 0)) {
                r.completed = true;
                r.steps = step();
                break;
            }
            if (rejoins && !w().exists(k::O_MUERTE_01) && !w().exists(k::O_GG))
                if (const std::uint64_t state = path_[static_cast<std::size_t>(step() - path_from_)];
                    state && (*rejoins)(step(), state)) {
                    r.completed = true;
                    r.steps = step();
                    break;
                }
        }
        if ((pruned || lost() || w().exists(k::O_GG)) && !go_back()) {
            r.why = gave_up_ ? "every choice kept was tried"
                  : editor_level_ ? "no run leaves the level past its right edge"
                                  : "no run reaches the level end";
            break;
        }
    }
    if (!r.completed && r.why.empty()) r.why = "the search ran out of steps";
    return r.completed;
}

// The body and the run as the rules read them, exactly: two runs with the same signature
// at a step, and the same input from there, go on alike.
std::uint64_t run_signature(World& w) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](double v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    if (const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD)) {
        for (double v : {static_cast<double>(body->kind()), static_cast<double>(body->x),
                         static_cast<double>(body->y), static_cast<double>(body->vspeed),
                         static_cast<double>(body->hspeed)})
            mix(v);
        for (int a : body->alarm) mix(a);
        if (carries_a_latch(*body)) {
            mix(latch_of(*body));
            mix(globals_of(w).modo[1]);
        }
        if (keeps_its_pull(*body)) {
            mix(body->gravity);
            mix(body->gravity_direction);
        }
    }
    if (const Instance* runner = w.first(k::object294)) mix(runner->x);
    const Globals& g = globals_of(w);
    for (double v : {g.gravedad[0], g.teni[0], g.velocidad[0], g.dimension[0], g.modo[0]}) mix(v);
    mix(coins_left(w));
    mix(w.exists(k::O_MUERTE_01) ? 1 : 0);
    return h;
}

// The run found, step by step as one world plays it through: the coins left and the
// body's state after each step, which every try is compared with. The worlds measuring
// beside the one that plays it read a step once it is written, so they start on their
// presses at once instead of waiting for the whole run.
class Trace {
public:
    // Room for the steps of the run and as far past its end as a try plays.
    Trace(int steps, int fps)
        : coins_left_at_(static_cast<std::size_t>(steps) + 2 * fps + 2, 0), signature_at_(coins_left_at_.size(), 0) {}

    int coins_left_at(int step) const {
        wait_for(step);
        return coins_left_at_[static_cast<std::size_t>(step)];
    }
    std::uint64_t signature_at(int step) const {
        wait_for(step);
        return signature_at_[static_cast<std::size_t>(step)];
    }
    std::size_t length() const { return coins_left_at_.size(); }

    // Written by the world that plays the run, in order of the steps.
    void write(int step, int coins_left, std::uint64_t signature) {
        coins_left_at_[static_cast<std::size_t>(step)] = coins_left;
        signature_at_[static_cast<std::size_t>(step)] = signature;
        ready_.store(static_cast<std::size_t>(step) + 1, std::memory_order_release);
        // The readers are woken now and then; the last call wakes every one.
        if (step % 16 == 0) wake();
    }
    // The run is through (or has failed): the steps past its end keep its last coins.
    void finish(int last_step) {
        for (std::size_t i = static_cast<std::size_t>(last_step) + 1; i < length(); ++i)
            coins_left_at_[i] = coins_left_at_[static_cast<std::size_t>(last_step)];
        ready_.store(length(), std::memory_order_release);
        wake();
    }

private:
    void wait_for(int step) const {
        const std::size_t needed = static_cast<std::size_t>(step) + 1;
        if (ready_.load(std::memory_order_acquire) >= needed) return;
        std::unique_lock<std::mutex> lock(mutex_);
        woken_.wait(lock, [&] { return ready_.load(std::memory_order_acquire) >= needed; });
    }
    void wake() {
        // Taken so that a reader between its test and its wait does not miss the call.
        { std::lock_guard<std::mutex> lock(mutex_); }
        woken_.notify_all();
    }

    std::vector<int> coins_left_at_;
    std::vector<std::uint64_t> signature_at_;
    std::atomic<std::size_t> ready_{0};   // the steps before this one are written
    mutable std::mutex mutex_;
    mutable std::condition_variable woken_;
};

// The windows of the presses of a run found: each press in turn is moved earlier, a step
// at a time, until the body no longer lives through what follows, then later the same way.
// The caller gives the save folder, one for every world of the measure.
class Margins {
public:
    Margins(const GameAssets& assets, const AutoplayTarget& course, int fps, const std::vector<Event>& events,
            int steps, const AutoplayLimits& limits)
        : services_(Services::null()),
          world_(course_world(assets, services_, fps, course)),
          course_(course),
          limits_(limits),
          events_(events),
          fps_(fps),
          steps_(steps),
          every_coin_(limits.every_coin),
          finish_(course.editor_level()) {
        scripted::draw_as_the_command_line(*world_);
        // The pointer's hold and the keys after each step of the run found.
        bool held = false;
        std::uint8_t keys = free_movement_room(course.room) && !course.editor_level() ? keys_none : keys_d;
        std::size_t next = 0;
        for (int step = 0; step <= steps + 2 * fps + 1; ++step) {
            for (; next < events.size() && events[next].step <= step; ++next) {
                const Event& e = events[next];
                if (e.pointer()) held = e.type == Event::Type::press;
                else if (e.key == Key::d || e.key == Key::a)
                    keys = e.type == Event::Type::key_release ? keys_none : e.key == Key::d ? keys_d : keys_a;
            }
            hold_at_.push_back({held, keys});
        }
    }

    // The start room's step, where the save file is read: a world that several others
    // measure beside takes it before any of them plays on (and writes a completion).
    bool begin(long& simulated);
    // The run once through from the level's entry, written into the trace that this world
    // and those beside it measure by; false when it does not play again as it did in the
    // search. The trace is finished either way.
    bool trace(Trace& into, long& simulated);
    void follow(const Trace& trace) { trace_ = &trace; }
    // The windows of the presses among events [from, to), by the trace it follows; with
    // `to_the_end`, the run then plays on to its end, and false when it does not end there.
    bool measure(std::size_t from, std::size_t to, bool to_the_end, std::vector<ChoiceWindow>& out, long& simulated);

private:
    // The run found kept at a step, under its own save state's name.
    struct Mark {
        int step;
        std::string state;
        Keep keep;
    };
    bool lives(std::vector<Event> events, std::size_t press, std::size_t release, int shift, int until,
               long& simulated);
    // What the searches from one press's moved places learn: the states from which the run
    // is known to complete, beside the run found's own, and those searched through in vain.
    struct Learnt {
        std::unordered_set<std::uint64_t> completes;   // by step and state
        std::unordered_set<std::uint64_t> met;
        std::vector<int> hints;   // the later pointer events of the way found last, first the run found's
    };
    bool replanned_lives(std::size_t press, std::size_t release, bool tap, int shift, Learnt& learnt,
                         long& simulated);
    const Mark& mark_before(int step) const;
    void mark_here(const Driver& run);

    Services services_;
    std::unique_ptr<World> world_;
    AutoplayTarget course_;
    AutoplayLimits limits_;
    std::vector<Event> events_;
    std::vector<std::pair<bool, std::uint8_t>> hold_at_;   // of the run found, after each step
    int fps_, steps_;
    bool every_coin_;
    const Trace* trace_ = nullptr;
    Finish finish_;
    std::vector<Mark> marks_;          // where the tries of one press start
};

bool Margins::lives(std::vector<Event> events, std::size_t press, std::size_t release, int shift, int until,
                    long& simulated) {
    // Once both the moved events and the ones they stood for are past, a body back in the
    // state of the run found goes on as it did.
    int moved_until = std::max(events[press].step, events[press].step + shift);
    if (release < events.size()) moved_until = std::max(events[release].step, events[release].step + shift);
    // The run found is the same up to the step before the earlier of the two presses.
    const Mark* start = &mark_before(std::min(events[press].step, events[press].step + shift) - 1);
    events[press].step += shift;
    if (release < events.size()) events[release].step += shift;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.step < b.step; });
    Driver d{*world_, &events, {}};
    start->keep.bring_back(*world_, d, start->state);
    ++simulated;
    finish_.note(*world_);
    while (d.step < until) {
        d.step_once();
        ++simulated;
        if (world_->exists(k::O_MUERTE_01)) return false;
        if (world_->exists(k::O_GG)) return finish_.reached(*world_);
        finish_.note(*world_);
        if (d.step > moved_until && run_signature(*world_) == trace_->signature_at(d.step))
            return true;
    }
    return !every_coin_ || coins_left(*world_) <= trace_->coins_left_at(until);
}

// The latest mark at or before a step (the first when none is).
const Margins::Mark& Margins::mark_before(int step) const {
    const Mark* start = &marks_.front();
    for (const Mark& m : marks_)
        if (m.step <= step) start = &m;
    return *start;
}

std::uint64_t step_state(int step, std::uint64_t state) {
    return (state ^ static_cast<std::uint64_t>(step)) * 0x100000001b3ull;
}

bool Margins::replanned_lives(std::size_t press, std::size_t release, bool tap, int shift, Learnt& learnt,
                              long& simulated) {
    // The events before the press stay; the press moves, with its release when it is a tap,
    // and everything after is the search's to decide.
    std::vector<Event> events(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(press));
    events.push_back(events_[press]);
    events.back().step += shift;
    if (tap) {
        events.push_back(events_[release]);
        events.back().step += shift;
    }
    const Mark& start = mark_before(std::min(events_[press].step, events_[press].step + shift) - 1);
    AutoplayLimits limits = limits_;
    limits.max_steps = limits_.window_budget;
    const Rejoins rejoins = [&](int step, std::uint64_t state) {
        if (static_cast<std::size_t>(step) < hold_at_.size() && step <= steps_) {
            const auto [held, keys] = hold_at_[static_cast<std::size_t>(step)];
            if (state == with_hold(trace_->signature_at(step), held, keys)) return true;
        }
        return learnt.completes.count(step_state(step, state)) > 0;
    };
    // The search tries first the later presses of the way found from the place before,
    // where they stood: from a neighbouring place, a way back into a state known to
    // complete is likeliest there. The states it meets stand for others like them, so
    // the order in which it meets them can hide a way: when it finds none, it searches
    // once more trying first the run found's own later presses.
    std::vector<int> found_run;
    for (std::size_t j = tap ? release + 1 : press + 1; j < events_.size(); ++j)
        if (events_[j].pointer()) found_run.push_back(events_[j].step);
    if (learnt.hints.empty()) learnt.hints = found_run;
    const std::size_t decided = events.size();
    std::optional<Search> search;
    search.emplace(*world_, course_, fps_, limits);
    bool found = search->run_from(start.keep, start.state, events, rejoins, learnt.met, learnt.hints);
    simulated += search->simulated();
    if (!found && learnt.hints != found_run) {
        std::unordered_set<std::uint64_t> met;
        search.emplace(*world_, course_, fps_, limits);
        found = search->run_from(start.keep, start.state, events, rejoins, met, found_run);
        simulated += search->simulated();
    }
    if (!found) return false;
    // The way found's later presses, then the run found's past where it ends, are the
    // next place's hints; every state on it completes the run from its step.
    const std::vector<Event>& way = search->events();
    const int way_end = search->path_from() + static_cast<int>(search->path().size());
    std::vector<int> hints;
    for (std::size_t j = decided; j < way.size(); ++j)
        if (way[j].pointer()) hints.push_back(way[j].step);
    for (const Event& e : events_)
        if (e.pointer() && e.step > way_end && (hints.empty() || e.step > hints.back())) hints.push_back(e.step);
    learnt.hints = std::move(hints);
    const std::vector<std::uint64_t>& path = search->path();
    for (std::size_t n = 0; n < path.size(); ++n)
        if (path[n]) learnt.completes.insert(step_state(search->path_from() + static_cast<int>(n), path[n]));
    return found;
}

void Margins::mark_here(const Driver& run) {
    Mark m{run.step, "margins" + std::to_string(marks_.size()), {}};
    world_->save_state(m.state);
    m.keep.take(*world_, run);
    marks_.push_back(std::move(m));
}

bool Margins::begin(long& simulated) {
    if (!world_->start(first_game_room())) return false;
    Driver run{*world_, &events_, {}};
    // The level room is entered at the end of the first step; a state of the start room
    // would not come back.
    run.step_once();
    ++simulated;
    mark_here(run);
    return true;
}

bool Margins::trace(Trace& into, long& simulated) {
    World& w = *world_;
    Driver run{w, &events_, {}};
    if (marks_.empty()) {
        into.finish(0);
        return false;
    }
    marks_.front().keep.bring_back(w, run, marks_.front().state);
    finish_.enter(w);
    while (run.step < steps_) {
        finish_.note(w);
        run.step_once();
        ++simulated;
        into.write(run.step, coins_left(w), run_signature(w));
    }
    into.finish(run.step);
    return finish_.reached(w);
}

bool Margins::measure(std::size_t from, std::size_t to, bool to_the_end, std::vector<ChoiceWindow>& out,
                      long& simulated) {
    World& w = *world_;
    if (marks_.empty() || !trace_) return false;
    Driver run{w, &events_, {}};
    marks_.front().keep.bring_back(w, run, marks_.front().state);
    finish_.enter(w);

    const int reach = fps_ / 2;   // how far a press is moved either way
    for (std::size_t i = from; i < to && i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.type != Event::Type::press) continue;
        int before = 0, after_release = steps_ + 1, next_press = steps_;
        std::size_t release = events_.size();
        for (std::size_t j = i; j-- > 0;)
            if (events_[j].pointer()) {
                before = events_[j].step;
                break;
            }
        for (std::size_t j = i + 1; j < events_.size(); ++j) {
            if (!events_[j].pointer()) continue;
            if (release == events_.size() && events_[j].type == Event::Type::release) {
                release = j;
                continue;
            }
            after_release = next_press = events_[j].step;
            break;
        }
        const int release_step = release < events_.size() ? events_[release].step : e.step;
        const int earliest_tried = std::max(before + 1, e.step - reach);
        // What a press is for comes within a second of it.
        const int until = std::min({next_press, steps_, e.step + fps_}) + fps_ / 2;
        ChoiceWindow cw{e.step, e.step, e.step};
        // The run found kept every few steps from the step before the earliest place tried
        // to the step before the press, where the later tries start.
        marks_.clear();
        constexpr int mark_every = 5;
        while (run.step < earliest_tried - 1) {
            run.step_once();
            ++simulated;
        }
        for (;;) {
            if (marks_.empty() || run.step - marks_.back().step >= mark_every || run.step == e.step - 1)
                mark_here(run);
            if (run.step >= e.step - 1) break;
            run.step_once();
            ++simulated;
        }
        while (cw.earliest - 1 >= earliest_tried &&
               lives(events_, i, release, cw.earliest - 1 - e.step, until, simulated))
            --cw.earliest;
        while (cw.latest + 1 <= e.step + reach && release_step + (cw.latest + 1 - e.step) < after_release &&
               lives(events_, i, release, cw.latest + 1 - e.step, until, simulated))
            ++cw.latest;
        cw.true_earliest = cw.earliest;
        cw.true_latest = cw.latest;
        if (limits_.true_windows && !every_coin_) {
            // A tap's release moves with it; a longer hold is let go as the search decides.
            const bool tap = release < events_.size() && release_step - e.step <= 2;
            Learnt learnt;
            while (cw.true_earliest - 1 >= earliest_tried &&
                   replanned_lives(i, release, tap, cw.true_earliest - 1 - e.step, learnt, simulated))
                --cw.true_earliest;
            while (cw.true_latest + 1 <= e.step + reach &&
                   replanned_lives(i, release, tap, cw.true_latest + 1 - e.step, learnt, simulated))
                ++cw.true_latest;
        }
        marks_.back().keep.bring_back(w, run, marks_.back().state);
        out.push_back(cw);
    }
    if (!to_the_end) return true;
    while (run.step < steps_) {
        finish_.note(w);
        run.step_once();
        ++simulated;
    }
    return finish_.reached(w);
}

// Where the presses are cut into `shares` runs of presses in order, as the first press of
// each share (the last ends at the end). A world plays the run found up to the last press
// of its share, measuring each of its presses on the way (a press costs about nine
// seconds of play in tries); the first world also traces the whole run for every world,
// and the last plays the run to its end. The cut is the one whose slowest world is the
// quickest, so the two that play the whole run take fewer presses than the others.
std::vector<std::size_t> share_cuts(const std::vector<Event>& events, const std::vector<std::size_t>& presses,
                                    std::size_t shares, int steps, int fps) {
    const long per_press = 9L * fps;
    const std::size_t n = presses.size();
    // The first press of each share when no world may take longer than `limit`, or none.
    auto cut = [&](long limit) {
        std::vector<std::size_t> firsts;
        std::size_t next = 0;
        for (std::size_t k = 0; k < shares; ++k) {
            firsts.push_back(next);
            const bool last = k + 1 == shares;
            const long base = k == 0 || last ? steps : 0;
            auto cost = [&](std::size_t end) {   // presses [next, end) taken
                const long reach = last || end == next ? 0 : events[presses[end - 1]].step;
                return base + reach + per_press * static_cast<long>(end - next);
            };
            if (last) return cost(n) <= limit ? firsts : std::vector<std::size_t>{};
            std::size_t end = next;
            while (end < n && cost(end + 1) <= limit) ++end;
            next = end;
        }
        return std::vector<std::size_t>{};
    };
    long low = 0, high = 2L * steps + per_press * static_cast<long>(n);
    while (low < high) {
        const long mid = low + (high - low) / 2;
        if (cut(mid).empty()) low = mid + 1;
        else high = mid;
    }
    return cut(high);
}

// The windows of every press, measured by `jobs` worlds side by side, each over its share
// of the presses in order; each plays the run found from the start to its first press, so
// every press is measured from the same state as by one world alone.
bool measure_windows(const GameAssets& assets, const AutoplayTarget& course, int fps, const std::vector<Event>& events,
                     int steps, const AutoplayLimits& limits, int jobs, std::vector<ChoiceWindow>& out,
                     long& simulated) {
    ScratchFolder scratch(course.save_dir);
    std::vector<std::size_t> presses;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].type == Event::Type::press) presses.push_back(i);
    const std::size_t shares = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1,
                                                       std::max<std::size_t>(presses.size(), 1));
    struct Share {
        std::unique_ptr<Margins> margins;
        std::size_t from = 0, to = 0;
        std::vector<ChoiceWindow> windows;
        long simulated = 0;
        bool ok = false;
    };
    std::vector<Share> work(shares);
    const std::vector<std::size_t> firsts = share_cuts(events, presses, shares, steps, fps);
    auto event_of = [&](std::size_t press) { return press < presses.size() ? presses[press] : events.size(); };
    for (std::size_t k = 0; k < shares; ++k) {
        Share& sh = work[k];
        // The shares of the presses in order; the last reaches the end of the input.
        sh.from = k == 0 ? 0 : event_of(firsts[k]);
        sh.to = k + 1 == shares ? events.size() : event_of(firsts[k + 1]);
        sh.margins = std::make_unique<Margins>(assets, course, fps, events, steps, limits);
        if (!sh.margins->begin(sh.simulated)) return false;
    }
    // One trace of the run serves every world: they all play the same run. The first
    // world plays it through while the others start on their shares, then takes its own.
    Trace trace(steps, fps);
    for (Share& sh : work) sh.margins->follow(trace);
    // The last share plays the run on to its end, where the level must still be complete.
    auto run_share = [&](Share& sh) {
        sh.ok = sh.margins->measure(sh.from, sh.to, &sh == &work.back(), sh.windows, sh.simulated);
    };
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < shares; ++k) threads.emplace_back(run_share, std::ref(work[k]));
    const bool traced = work[0].margins->trace(trace, work[0].simulated);
    if (traced) run_share(work[0]);
    for (std::thread& t : threads) t.join();
    bool ok = traced;
    for (Share& sh : work) {
        ok = ok && sh.ok;
        out.insert(out.end(), sh.windows.begin(), sh.windows.end());
        simulated += sh.simulated;
    }
    return ok;
}

}  // namespace

AutoplayTarget AutoplayTarget::level_room(std::string room) {
    AutoplayTarget c;
    c.room = std::move(room);
    return c;
}

AutoplayTarget AutoplayTarget::saved_level(int number, std::string save_dir) {
    AutoplayTarget c;
    c.room = editor_room;
    c.level = number;
    c.save_dir = std::move(save_dir);
    return c;
}

AutoplayResult autoplay(const GameAssets& assets, const AutoplayTarget& course, int fps, const AutoplayLimits& limits) {
    const Clock::time_point started = Clock::now();
    AutoplayResult r;
    std::vector<Event> events;
    {
        Search search(assets, course, fps, limits);
        r = search.run();
        events = search.events();
    }
    if (r.completed && limits.margins) {
        const int jobs = limits.jobs > 0 ? limits.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        if (!measure_windows(assets, course, fps, events, r.steps, limits, jobs, r.choices, r.simulated)) {
            r.completed = false;
            r.why = "the run found does not play again";
        }
        r.narrowest = window_figures(r, fps, false).narrowest;
        r.narrowest_true = window_figures(r, fps, true).narrowest;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return r;
}

WindowFigures window_figures(const AutoplayResult& r, int fps, bool true_windows) {
    WindowFigures f;
    std::vector<int> widths;
    for (const ChoiceWindow& c : r.choices) widths.push_back(true_windows ? c.true_width() : c.width());
    if (r.steps > 0) f.taps_per_second = static_cast<double>(widths.size()) * fps / r.steps;
    if (widths.empty()) return f;
    std::sort(widths.begin(), widths.end());
    // The nearest rank: the least width that at least that share of the presses reach down to.
    auto rank = [&](int percent) {
        const std::size_t n = (widths.size() * static_cast<std::size_t>(percent) + 99) / 100;
        return widths[std::max<std::size_t>(n, 1) - 1];
    };
    f.narrowest = widths.front();
    f.p10 = rank(10);
    f.median = rank(50);
    return f;
}

AutoplayResult autoplay(const GameAssets& assets, const std::string& room, int fps, const AutoplayLimits& limits) {
    return autoplay(assets, AutoplayTarget::level_room(room), fps, limits);
}

bool replay_completes(const GameAssets& assets, const AutoplayTarget& course, int fps, const std::string& script,
                      int steps) {
    ScratchFolder scratch(course.save_dir);
    Services services = Services::null();
    std::unique_ptr<World> world = course_world(assets, services, fps, course);
    scripted::draw_as_the_command_line(*world);
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script, course.room, problems));
    if (!problems.empty() || !world->start(first_game_room())) return false;
    Finish finish(course.editor_level());
    bool completed = false;
    for (int n = 0; n < steps; ++n) {
        finish.note(*world);
        backend.step();
        // The level room is entered at the end of the first step.
        if (n == 0) finish.enter(*world);
        completed = completed || finish.reached(*world);
        const bool died = world->exists(k::O_MUERTE_01);
        // An editor level is proven by a test with no death at all: the editor's death
        // only sends its runner back to the start.
        if (died && (completed || course.editor_level())) return false;
    }
    return completed;
}

bool replay_completes(const GameAssets& assets, const std::string& room, int fps, const std::string& script,
                      int steps) {
    return replay_completes(assets, AutoplayTarget::level_room(room), fps, script, steps);
}

std::string replay_file_text(const AutoplayTarget& course, int fps, const AutoplayResult& r) {
    std::string text;
    if (course.editor_level()) {
        text = "# Editor level " + std::to_string(course.level) + " at " + std::to_string(fps) +
               " steps per second (opened at the start, seed 1), found by the automatic\n"
               "# player: Space starts the test, then presses and releases on the jump zone.\n";
    } else {
        text = "# " + course.room + " at " + std::to_string(fps) +
               " steps per second (through the start room, seed 1), found by the automatic\n"
               "# player: presses and releases on the jump zone";
        text += free_movement_room(course.room) ? ", and the walking keys.\n" : ".\n";
    }
    text += r.script;
    text += "# steps " + std::to_string(r.steps) + "\n";
    return text;
}

std::string replay_file_text(const std::string& room, int fps, const AutoplayResult& r) {
    return replay_file_text(AutoplayTarget::level_room(room), fps, r);
}

}  // namespace ritmo
