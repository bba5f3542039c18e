#include "tools/autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/levelflow/level_rooms.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"
#include "platform/headless/headless.h"

namespace ritmo {

namespace {

// A save folder of its own for each run: the start room reads and writes data.ini.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ritmo-autoplay-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
        set_save_folder(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

// Where a press lands: well inside the jump zone in either touch layout, right of the
// A and D zones of free movement.
constexpr double press_dx = 600, press_dy = 250;
// How far below its feet a standing cube meets the floor.
constexpr double standing_reach = 3;

bool standing(World& w, const Instance& cube) { return !w.place_free(cube, cube.x, cube.y + standing_reach); }

bool free_movement_room(const std::string& room) {
    const LevelRoom* row = level_room(room);
    return row && real_eq(row->play_mode, 2);
}

std::string line(int step, const char* what, double x, double y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d %s 0 %.0f %.0f", step, what, x, y);
    return buf;
}

ScriptEvent pointer_event(ScriptEvent::Type type, double x, double y) {
    ScriptEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

struct Choice {
    int step;            // the run's step after which the choice is made
    int slot;            // its save state
    Input input;         // the input record as it stood (save states leave it out)
    InputScript script;  // the script as it stood, with its held state
    std::size_t lines;
    double runner_x;
    int stall;
    bool tapped = false;
};

class Search {
public:
    Search(const GameAssets& assets, const std::string& room, int fps, const AutoplayLimits& limits)
        : services_(Services::null()), room_(room), limits_(limits) {
        world_ = make_game_world(assets, services_, 1, fps, room);
        for (int slot = limits.memory; slot >= 0; --slot) free_slots_.push_back(slot);
    }
    void forget_back() {
        free_slots_.push_back(choices_.back().slot);
        choices_.pop_back();
    }

    AutoplayResult run();

private:
    World& w() { return *world_; }
    void step_once();
    bool lost();
    bool go_back();
    void tap();
    std::string slot_name(int slot) const { return "autoplay" + std::to_string(slot); }

    ScratchFolder scratch_;
    Services services_;
    std::unique_ptr<World> world_;
    std::string room_;
    AutoplayLimits limits_;
    InputScript script_;
    std::vector<std::string> lines_;
    std::deque<Choice> choices_;
    int step_ = 0;
    long simulated_ = 0;
    std::vector<int> free_slots_;
    int quiet_until_ = 0;   // no choice before this step: a tap is still under way
    double runner_x_ = 0;
    int stall_ = 0;
    bool in_level_ = false;
};

void Search::step_once() {
    w().set_input(script_.input_for(static_cast<std::uint64_t>(step_) + 1));
    w().step();
    ++step_;
    ++simulated_;
}

// A death, a run that no longer moves on, or one that has gone on too long.
bool Search::lost() {
    if (w().room().name != room_) return in_level_;
    if (w().exists(k::O_MUERTE_01)) return true;
    const Instance* cube = w().first(k::O_PLAYER_01);
    if (!cube) return in_level_;
    in_level_ = true;
    if (const Instance* runner = w().first(k::object294)) {
        if (real_gt(runner->x, runner_x_)) {
            runner_x_ = runner->x;
            stall_ = 0;
        } else if (++stall_ > limits_.stall_steps) {
            return true;
        }
    }
    return step_ > limits_.max_run_steps;
}

// Back to the latest choice not yet tapped; false when none is left.
bool Search::go_back() {
    while (!choices_.empty() && choices_.back().tapped) forget_back();
    if (choices_.empty()) return false;
    Choice& c = choices_.back();
    c.tapped = true;
    // The restore is carried out at the end of a step; that step's input is then gone
    // with everything else it did.
    w().restore_state(slot_name(c.slot));
    w().set_input(RawInput{});
    w().step();
    ++simulated_;
    w().input() = c.input;
    script_ = c.script;
    lines_.resize(c.lines);
    step_ = c.step;
    runner_x_ = c.runner_x;
    stall_ = c.stall;
    tap();
    return true;
}

// A press over the jump zone in the next step and its release in the one after.
void Search::tap() {
    const View& v = w().room().view;
    const double x = v.x + press_dx, y = v.y + press_dy;
    script_.add(static_cast<std::uint64_t>(step_) + 1, pointer_event(ScriptEvent::Type::press, x, y));
    script_.add(static_cast<std::uint64_t>(step_) + 2, pointer_event(ScriptEvent::Type::release, x, y));
    lines_.push_back(line(step_ + 1, "press", x, y));
    lines_.push_back(line(step_ + 2, "release", x, y));
    quiet_until_ = step_ + 3;
}

AutoplayResult Search::run() {
    AutoplayResult r;
    if (w().room_index(room_) < 0 || !w().start(first_game_room())) {
        r.why = "no room " + room_;
        return r;
    }
    if (free_movement_room(room_)) {
        ScriptEvent hold;
        hold.type = ScriptEvent::Type::key_press;
        hold.key = Key::d;
        script_.add(1, hold);
        lines_.push_back("1 key_press D");
    }
    while (simulated_ < limits_.max_steps) {
        Instance* cube = w().first(k::O_PLAYER_01);
        if (cube && step_ >= quiet_until_ && w().room().name == room_ && standing(w(), *cube)) {
            // Slots are reused once the choice that held one is forgotten.
            if (static_cast<int>(choices_.size()) >= limits_.memory) {
                free_slots_.push_back(choices_.front().slot);
                choices_.pop_front();
            }
            Choice c{step_, free_slots_.back(), w().input(), script_, lines_.size(), runner_x_, stall_};
            free_slots_.pop_back();
            w().save_state(slot_name(c.slot));
            choices_.push_back(std::move(c));
        }
        step_once();
        if (w().exists(k::O_GG) && !w().exists(k::O_MUERTE_01)) {
            r.completed = true;
            r.steps = step_;
            break;
        }
        if (lost() && !go_back()) {
            r.why = "every choice kept was tried";
            break;
        }
    }
    if (!r.completed && r.why.empty()) r.why = "the search ran out of steps";
    for (const std::string& l : lines_) r.script += l + "\n";
    r.simulated = simulated_;
    return r;
}

}  // namespace

AutoplayResult autoplay(const GameAssets& assets, const std::string& room, int fps, const AutoplayLimits& limits) {
    Search search(assets, room, fps, limits);
    return search.run();
}

bool replay_completes(const GameAssets& assets, const std::string& room, int fps, const std::string& script,
                      int steps) {
    ScratchFolder scratch;
    Services services = Services::null();
    std::unique_ptr<World> world = make_game_world(assets, services, 1, fps, room);
    HeadlessBackend backend(*world);
    std::vector<std::string> problems;
    backend.set_script(InputScript::parse(script, room, problems));
    if (!problems.empty() || !world->start(first_game_room())) return false;
    bool completed = false;
    for (int n = 0; n < steps; ++n) {
        backend.step();
        completed = completed || world->exists(k::O_GG);
        if (completed && world->exists(k::O_MUERTE_01)) return false;
    }
    return completed;
}

std::string replay_file_text(const std::string& room, int fps, const AutoplayResult& r) {
    std::string text = "# " + room + " at " + std::to_string(fps) +
                       " steps per second (through the start room, seed 1), found by the automatic\n"
                       "# player: a tap on the jump zone is a press and its release a step later.\n";
    text += r.script;
    text += "# steps " + std::to_string(r.steps) + "\n";
    return text;
}

}  // namespace ritmo
