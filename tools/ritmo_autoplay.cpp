// ritmo_autoplay ROOM [--fps 60|30] [--budget STEPS] [--coins] [--out FILE]: finds input
// that plays the level room to its end, as the command line plays it, and writes it (to
// FILE, or to standard output) in the command line's input format, ending with
// "# steps N". With --level N --save-dir D instead of ROOM it proves the editor level N of
// that save folder. It reports the completion step, the number of choices, the windows'
// figures (with every other press kept, and with the later presses planned again) and the
// time taken. Nothing it decides reads a clock. Exits 1 when no run is found, 2 on bad
// arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "game/state/assets.h"
#include "tools/autoplay.h"

namespace {

// Printed to standard output by --help and to standard error after a bad argument. The defaults it
// quotes are plain text, so they must be changed by hand along with the limits they describe.
constexpr const char* usage =
    "usage: ritmo_autoplay ROOM [--fps 60|30] [--budget STEPS] [--coins] [--out FILE]\n"
    "                      [--windows] [--jobs N] [--window-budget STEPS] [--fixed-windows]\n"
    "       ritmo_autoplay --level N --save-dir D [--fps 60|30] [--budget STEPS] [--out FILE]\n"
    "\n"
    "Searches for an input that plays the level room ROOM to its level end, through the\n"
    "start room with seed 1 as 'ritmo --headless --room ROOM' plays it, and writes it in\n"
    "the command line's input format, ending with '# steps N' (the completion step).\n"
    "\n"
    "With --level, the level the editor saved as N.ini in the save folder D is opened as\n"
    "'ritmo --headless --level N --save-dir D' opens it; once the editor has settled a\n"
    "Space release starts its test, and the run is complete when the test's body leaves\n"
    "the room past its right edge with no death since the test began. The search plays a\n"
    "copy of D's files: nothing in D changes.\n"
    "\n"
    "  --fps 60|30       the step rate (default 60)\n"
    "  --budget STEPS    the most steps the search may simulate, over every branch\n"
    "                    (default 3000000); the search reads no clock\n"
    "  --window-budget STEPS\n"
    "                    the most steps the search from one moved press may simulate\n"
    "                    for its true window (default 40000)\n"
    "  --fixed-windows   measure the windows with every other press kept only\n"
    "  --coins           the run must also take every coin of the room\n"
    "  --out FILE        write the input to FILE instead of standard output\n"
    "  --windows         also list every press with its window\n"
    "  --jobs N          measure the presses' windows in N threads (default: the\n"
    "                    machine's cores); the windows are the same for any N\n"
    "\n"
    "The summary names the completion step, the number of choices (presses), the\n"
    "narrowest window (the fewest steps at which one of the presses could stand and the\n"
    "run still live on, every other press kept), the coins taken and the time the search\n"
    "took. A second line gives the true windows, where the presses after the moved one\n"
    "are planned again by a search (the press's steps from which some input still\n"
    "completes the level), beside the first kind: the narrowest, the 10th percentile and\n"
    "the median in steps, and the presses per second. It goes to\n"
    "standard output with --out, else to standard error. Exit status: 0 found, 1 none\n"
    "found, 2 bad arguments.\n";

// Returns the exit status for bad arguments, so that main can report and leave in one statement.
int bad(const char* what) {
    std::fprintf(stderr, "ritmo_autoplay: %s\n%s", what, usage);
    return 2;
}

}  // namespace

// Reads the arguments, settles on one target (a room or a saved level), runs the search, then
// writes the input and the report. Every argument is checked before the search starts, since that
// may simulate millions of steps. Status 1 covers both a search that found nothing and an output
// file that could not be written.
int main(int argc, char** argv) {
    using namespace ritmo;
    std::string room, out, save_dir;
    // -1 means that no --level was given, because 0 is itself a valid level number.
    long level = -1;
    int fps = 60;
    // Options overwrite single fields, and whatever is not named on the command line keeps its
    // default from AutoplayLimits.
    AutoplayLimits limits;
    bool windows = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last matches none of its branches and ends up
        // reported as an unknown argument.
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a == "--fps" && has_value) {
            fps = std::atoi(argv[++i]);
            // Text without a leading number comes out of atoi as 0 and is refused here too.
            if (fps != 60 && fps != 30) return bad("the rate is 60 or 30");
        } else if (a == "--window-budget" && has_value) {
            char* end = nullptr;
            const long budget = std::strtol(argv[++i], &end, 10);
            // strtol leaves `end` at the first character it did not use, so "500x" is refused for
            // the x, and "x" or an empty value for falling below 1.
            if (!end || *end || budget < 1) return bad("the window budget is a number of steps above 0");
            limits.window_budget = budget;
        } else if (a == "--fixed-windows") {
            limits.true_windows = false;
        } else if (a == "--jobs" && has_value) {
            char* end = nullptr;
            const long jobs = std::strtol(argv[++i], &end, 10);
            // The upper bound also ensures that the narrowing to int below loses nothing.
            if (!end || *end || jobs < 1 || jobs > 256) return bad("the jobs are a number from 1 to 256");
            limits.jobs = static_cast<int>(jobs);
        } else if (a == "--budget" && has_value) {
            char* end = nullptr;
            const long budget = std::strtol(argv[++i], &end, 10);
            if (!end || *end || budget < 1) return bad("the budget is a number of steps above 0");
            limits.max_steps = budget;
        } else if (a == "--level" && has_value) {
            char* end = nullptr;
            level = std::strtol(argv[++i], &end, 10);
            // The range is checked while the number is still a long, so the later cast to int
            // keeps its value.
            if (!end || *end || level < 0 || level > 9999) return bad("--level takes a level number from 0 to 9999");
        } else if (a == "--save-dir" && has_value) {
            save_dir = argv[++i];
        } else if (a == "--windows") {
            windows = true;
        } else if (a == "--coins") {
            limits.every_coin = true;
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (!a.empty() && a[0] != '-' && room.empty()) {
            room = a;
        } else {
            // The joined string is a temporary that lives until the full expression ends, which is
            // long enough for bad() to print it.
            return bad(("unknown argument " + a).c_str());
        }
    }
    AutoplayTarget course;
    // The two forms exclude each other: --level needs --save-dir and no room, and a room takes no
    // --save-dir. They are checked after the loop so that the options may come in any order.
    if (level >= 0) {
        if (!room.empty()) return bad("a room and --level exclude each other");
        if (save_dir.empty()) return bad("--level needs --save-dir, the folder of the level's files");
        course = AutoplayTarget::saved_level(static_cast<int>(level), save_dir);
        // An empty level proves nothing: a level that is not there is named as such.
        std::error_code ec;
        // The number is written without padding, so level 7 is looked for as 7.ini.
        const std::filesystem::path file = std::filesystem::path(save_dir) / (std::to_string(level) + ".ini");
        // With an error code passed in, a failed lookup does not throw; it yields false and is
        // reported like an absent file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            std::fprintf(stderr, "ritmo_autoplay: there is no level file %s\n", file.string().c_str());
            return 2;
        }
        // From here on `room` is only the label used in the messages; the target itself is already
        // in `course`.
        room = "level " + std::to_string(level);
    } else {
        if (room.empty()) return bad("no room named");
        if (!save_dir.empty()) return bad("--save-dir goes with --level");
        course = AutoplayTarget::level_room(room);
    }
    // The result carries either a completed run with its choices and windows, or the reason in
    // `why`, so `completed` is tested before anything else is read.
    const AutoplayResult r = autoplay(game_assets(), course, fps, limits);
    if (!r.completed) {
        std::fprintf(stderr, "ritmo_autoplay: %s at %d: %s (%ld steps simulated, %.1f s)\n", room.c_str(), fps,
                     r.why.c_str(), r.simulated, r.seconds);
        return 1;
    }
    // The text is made once for both destinations, so a file and standard output receive the same
    // input.
    const std::string text = replay_file_text(course, fps, r);
    if (!out.empty()) {
        // A failed write ends the program before the report, so no summary appears for an input
        // that was not kept.
        if (!write_file_atomic(out, text)) {
            std::fprintf(stderr, "ritmo_autoplay: cannot write %s\n", out.c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    // When the input itself goes to standard output the report moves to standard error, so that
    // redirected output holds nothing but the input.
    FILE* report = out.empty() ? stderr : stdout;
    if (windows)
        for (const ChoiceWindow& c : r.choices)
            std::fprintf(report, "press at step %d: window %d steps (%d to %d), true window %d steps (%d to %d)\n",
                         c.step, c.width(), c.earliest, c.latest, c.true_width(), c.true_earliest, c.true_latest);
    std::fprintf(report,
                 "%s at %d: completion at step %d, %zu choices, narrowest window %d steps, coins %d of %d, "
                 "%.2f s (%ld steps simulated)\n",
                 room.c_str(), fps, r.steps, r.choices.size(), r.narrowest, r.coins, r.coins_in_room, r.seconds,
                 r.simulated);
    // Both sets of figures come from the same result: `fixed` with the other presses kept,
    // `replanned` with the later ones planned again. Each pair is printed with the replanned
    // figure first, matching the "true / every other press kept" heading, so the argument order
    // below must follow it.
    const WindowFigures fixed = window_figures(r, fps, false), replanned = window_figures(r, fps, true);
    std::fprintf(report,
                 "%s at %d: windows (true / every other press kept): narrowest %d / %d, 10th percentile %d / %d, "
                 "median %d / %d steps; %.2f taps per second\n",
                 room.c_str(), fps, replanned.narrowest, fixed.narrowest, replanned.p10, fixed.p10, replanned.median,
                 fixed.median, replanned.taps_per_second);
    return 0;
}
