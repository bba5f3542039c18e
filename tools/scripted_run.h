// tools/scripted_run.h
// What the search tools share to play a world as the command line plays an input script:
// a save folder of their own, the events of the script, a driver that feeds them step by
// step, and a copy of the world (a save state with what it leaves out) to come back to.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "game/state/globals.h"

namespace ritmo::scripted {

// A save folder of its own for each run: the start room reads and writes data.ini. An
// editor level's run starts from a copy of the level's folder, so the search and the
// replays change nothing of the player's files and each begins from the same ones.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& copy_of = {}) {
        path_ = make_temp_folder("ritmo-autoplay");
        if (!path_.empty() && !copy_of.empty()) copy_files(copy_of);
        set_save_folder(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(file_system::native_path(path_), ec);
    }

private:
    // The folder's own files; what lies in folders below it is no part of a level.
    void copy_files(const std::string& from) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(file_system::native_path(from), ec)) {
            std::error_code one;
            if (entry.is_regular_file(one))
                std::filesystem::copy_file(entry.path(), file_system::native_path(path_) / entry.path().filename(), one);
        }
    }

    std::string path_;
};

// A tool's world runs what the command line's headless run does: every draw handler, in
// the order a whole drawing gives them, with the sprites left out. The handlers cannot be
// skipped: some of them change the state that play reads (the mirror easing in with the
// view's scale, which maps every press; the wave's trail picking its width from the
// world's random numbers).
inline void draw_as_the_command_line(World& w) {
    w.drawing_enabled = true;
    w.sprites_drawn = false;
}

// One event of the input, as the command line's script has it.
struct Event {
    enum class Type { press, release, key_press, key_release };
    int step = 0;
    Type type = Type::press;
    double x = 0, y = 0;   // room coordinates of a pointer event, whole pixels
    Key key = Key::none;

    bool pointer() const { return type == Type::press || type == Type::release; }
    // A letter key in capitals, as the committed inputs have always named them.
    std::string key_text() const {
        std::string name(key_name(key));
        if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }
    std::string line() const {
        char buf[96];
        switch (type) {
            case Type::press:
            case Type::release:
                std::snprintf(buf, sizeof buf, "%d %s 0 %.0f %.0f", step, type == Type::press ? "press" : "release",
                              x, y);
                break;
            case Type::key_press:
            case Type::key_release:
                std::snprintf(buf, sizeof buf, "%d %s %s", step,
                              type == Type::key_press ? "key_press" : "key_release", key_text().c_str());
                break;
        }
        return buf;
    }
};

inline std::string script_of(const std::vector<Event>& events) {
    std::string out;
    for (const Event& e : events) out += e.line() + "\n";
    return out;
}

// Steps a world with the events of a list, the way the script of the command line feeds
// them: a pointer's position is given on the steps of its events only, and otherwise it
// stays on its spot of the screen while the view moves under it.
struct Driver {
    World& w;
    const std::vector<Event>* events;
    RawInput raw = {};
    std::size_t next = 0;   // the first event not yet fed
    int step = 0;           // steps done

    void step_once() {
        raw.typed.clear();
        raw.pressed_order.clear();
        raw.has_position.fill(false);
        for (; next < events->size() && (*events)[next].step <= step + 1; ++next) {
            const Event& e = (*events)[next];
            switch (e.type) {
                case Event::Type::press:
                case Event::Type::release:
                    raw.buttons_down[0][0] = e.type == Event::Type::press;
                    raw.has_position[0] = raw.position_in_room[0] = true;
                    raw.x[0] = e.x;
                    raw.y[0] = e.y;
                    break;
                case Event::Type::key_press:
                    raw.keys_down.set(static_cast<std::size_t>(e.key));
                    raw.pressed_order.push_back(e.key);
                    break;
                case Event::Type::key_release:
                    raw.keys_down.reset(static_cast<std::size_t>(e.key));
                    break;
            }
        }
        w.set_input(raw);
        w.step();
        ++step;
    }
};

// A copy of the world to come back to: the save state holds the world, and beside it what
// a save state leaves out (the input record, the player's progress in the globals) and
// what drives the run.
struct Keep {
    Input input;
    RawInput raw;
    std::unique_ptr<GlobalsBase> globals;
    std::size_t next = 0;
    int step = 0;

    void take(World& w, const Driver& d) {
        input = w.input();
        raw = d.raw;
        globals = w.globals_base().clone();
        next = d.next;
        step = d.step;
    }
    // The restore is carried out at the end of a step; that step's input is then gone
    // with everything else it did.
    void bring_back(World& w, Driver& d, const std::string& state) const {
        w.restore_state(state);
        w.set_input(RawInput{});
        w.step();
        w.input() = input;
        // Coins taken in a branch given up are the player's progress to the world, kept
        // across a restore; here they were never taken.
        w.globals_base().assign_from(*globals);
        d.raw = raw;
        d.next = next;
        d.step = step;
    }
};

}  // namespace ritmo::scripted
