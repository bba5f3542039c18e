// ritmo_autoplay ROOM [--fps 60|30] [--time-limit S] [--coins] [--out FILE]: finds input
// that plays the level room to its end, as the command line plays it, and writes it (to
// FILE, or to standard output) in the command line's input format, ending with
// "# steps N". It reports the completion step, the number of choices, the narrowest
// window and the time taken. Exits 1 when no run is found, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "game/state/assets.h"
#include "tools/autoplay.h"

namespace {

constexpr const char* usage =
    "usage: ritmo_autoplay ROOM [--fps 60|30] [--time-limit S] [--coins] [--out FILE]\n"
    "                      [--windows] [--jobs N]\n"
    "\n"
    "Searches for an input that plays the level room ROOM to its level end, through the\n"
    "start room with seed 1 as 'ritmo --headless --room ROOM' plays it, and writes it in\n"
    "the command line's input format, ending with '# steps N' (the completion step).\n"
    "\n"
    "  --fps 60|30       the step rate (default 60)\n"
    "  --time-limit S    give up after S seconds of searching (default: no limit)\n"
    "  --coins           the run must also take every coin of the room\n"
    "  --out FILE        write the input to FILE instead of standard output\n"
    "  --windows         also list every press with its window\n"
    "  --jobs N          measure the presses' windows in N threads (default: the\n"
    "                    machine's cores); the windows are the same for any N\n"
    "\n"
    "The summary names the completion step, the number of choices (presses), the\n"
    "narrowest window (the fewest steps at which one of the presses could stand and the\n"
    "run still live on), the coins taken and the time the search took. It goes to\n"
    "standard output with --out, else to standard error. Exit status: 0 found, 1 none\n"
    "found, 2 bad arguments.\n";

int bad(const char* what) {
    std::fprintf(stderr, "ritmo_autoplay: %s\n%s", what, usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string room, out;
    int fps = 60;
    AutoplayLimits limits;
    bool windows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a == "--fps" && has_value) {
            fps = std::atoi(argv[++i]);
            if (fps != 60 && fps != 30) return bad("the rate is 60 or 30");
        } else if (a == "--time-limit" && has_value) {
            char* end = nullptr;
            limits.time_limit = std::strtod(argv[++i], &end);
            if (!end || *end || !(limits.time_limit > 0)) return bad("the time limit is a number of seconds above 0");
        } else if (a == "--jobs" && has_value) {
            char* end = nullptr;
            const long jobs = std::strtol(argv[++i], &end, 10);
            if (!end || *end || jobs < 1 || jobs > 256) return bad("the jobs are a number from 1 to 256");
            limits.jobs = static_cast<int>(jobs);
        } else if (a == "--windows") {
            windows = true;
        } else if (a == "--coins") {
            limits.every_coin = true;
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (!a.empty() && a[0] != '-' && room.empty()) {
            room = a;
        } else {
            return bad(("unknown argument " + a).c_str());
        }
    }
    if (room.empty()) return bad("no room named");
    const AutoplayResult r = autoplay(game_assets(), room, fps, limits);
    if (!r.completed) {
        std::fprintf(stderr, "ritmo_autoplay: %s at %d: %s (%ld steps simulated, %.1f s)\n", room.c_str(), fps,
                     r.why.c_str(), r.simulated, r.seconds);
        return 1;
    }
    const std::string text = replay_file_text(room, fps, r);
    if (!out.empty()) {
        if (!write_file_atomic(out, text)) {
            std::fprintf(stderr, "ritmo_autoplay: cannot write %s\n", out.c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    FILE* report = out.empty() ? stderr : stdout;
    if (windows)
        for (const ChoiceWindow& c : r.choices)
            std::fprintf(report, "press at step %d: window %d steps (%d to %d)\n", c.step, c.width(), c.earliest,
                         c.latest);
    std::fprintf(report,
                 "%s at %d: completion at step %d, %zu choices, narrowest window %d steps, coins %d of %d, "
                 "%.2f s (%ld steps simulated)\n",
                 room.c_str(), fps, r.steps, r.choices.size(), r.narrowest, r.coins, r.coins_in_room, r.seconds,
                 r.simulated);
    return 0;
}
