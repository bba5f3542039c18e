// ritmo_dodger STAGE [--budget STEPS] [--out FILE]: finds an input that plays beat stage
// STAGE (1 to 11) from its development room to its end with no death, as the command line
// plays it, and writes it (to FILE, or to standard output) in the command line's input
// format, ending with "# steps N". Exits 1 when no run is found, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "game/state/assets.h"
#include "tools/dodger.h"

namespace {

// Turns the command line into a stage number and a step budget, has dodge search for the run, then
// prints or saves what it found. Arguments are checked in full before the search starts, so a bad
// one costs no search time. The input text and the summary go to different places: with a file
// named, the summary takes standard output, otherwise the input does and the summary moves to
// standard error. A failed search writes no input at all, only its reason and its cost.
constexpr const char* usage =
    "usage: ritmo_dodger STAGE [--budget STEPS] [--out FILE]\n"
    "\n"
    "Searches for an input that plays beat stage STAGE (1 to 11) to its end cue with no\n"
    "death, from R_DEV_BEAT_nn through the start room with seed 1 as\n"
    "'ritmo --headless --room R_DEV_BEAT_nn' plays it, with the desktop rules: W, A, S\n"
    "and D, and the mouse on the action button. It writes the input in the command line's\n"
    "format, ending with '# steps N', N the step at which the stage menu is reached after\n"
    "the end message.\n"
    "\n"
    "The search is depth first over choices 6 steps apart, each kept as a save state: in\n"
    "free movement one of the nine key states (none; W, A, S or D; two neighbours of\n"
    "them) with or without a dash; as the gravity cube A, D or neither, with the button\n"
    "held or not. Each choice's options are played and tried nearest hazard farthest\n"
    "first; a lost life takes the search back, and is allowed only once no branch within\n"
    "reach avoids it. The hazards' places are drawn at random: the input proves that run.\n"
    "\n"
    "  --budget STEPS    the most steps the search may simulate, over every option and\n"
    "                    branch (default 4000000); the search reads no clock, so the\n"
    "                    same stage and budget give the same input on any machine\n"
    "  --out FILE        write the input to FILE instead of standard output\n"
    "\n"
    "The summary names the end step, the step at which the stage menu is reached, the\n"
    "lives lost and when, the fewest lives held, the steps simulated and the time taken.\n"
    "It goes to standard output with --out, else to standard error. Exit status: 0 found,\n"
    "1 none found, 2 bad arguments.\n";

// Hands back the exit status, so a caller in main can report and leave in one return statement.
int bad(const char* what) {
    std::fprintf(stderr, "ritmo_dodger: %s\n%s", what, usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string out;
    long stage = 0;
    DodgerLimits limits;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Guards each argv[++i] below. An option that comes last without its value matches no
        // branch and is reported as an unknown argument.
        const bool has_value = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a == "--budget" && has_value) {
            char* end = nullptr;
            const long budget = std::strtol(argv[++i], &end, 10);
            // Text after the digits leaves *end nonzero, so "500x" is refused; an empty value
            // parses as 0 and fails the lower bound.
            if (!end || *end || budget < 1) return bad("the budget is a number of steps above 0");
            limits.budget = budget;
        } else if (a == "--out" && has_value) {
            out = argv[++i];
        } else if (!a.empty() && a[0] != '-' && stage == 0) {
            char* end = nullptr;
            stage = std::strtol(a.c_str(), &end, 10);
            // Zero must be refused here because stage == 0 also means that none has been named
            // yet. Once a stage is set, a second bare argument falls through to the unknown
            // branch. The range is checked while the value is still a long, which makes the later
            // cast to int lossless.
            if (!end || *end || stage < 1 || stage > 11) return bad("the stage is a number from 1 to 11");
        } else {
            return bad(("unknown argument " + a).c_str());
        }
    }
    if (stage == 0) return bad("no stage named");
    const int n = static_cast<int>(stage);
    const DodgerResult r = dodge(game_assets(), n, limits);
    if (!r.completed) {
        std::fprintf(stderr, "ritmo_dodger: stage %d: %s (%ld steps simulated, %.1f s)\n", n, r.why.c_str(),
                     r.simulated, r.seconds);
        return 1;
    }
    const std::string text = stage_input_file_text(n, r);
    if (!out.empty()) {
        if (!write_file_atomic(out, text)) {
            std::fprintf(stderr, "ritmo_dodger: cannot write %s\n", out.c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    // Keeps the summary out of the input when standard output is redirected to a file.
    FILE* report = out.empty() ? stderr : stdout;
    std::string when;
    // Losses at steps 120 and 340 give " at step 120, 340"; with none the text stays empty and the
    // sentence closes up after "lives lost".
    for (int s : r.facts.losses) when += (when.empty() ? " at step " : ", ") + std::to_string(s);
    std::fprintf(report,
                 "stage %d: end at step %d (frame %.0f), stage menu at step %d, %zu lives lost%s, fewest lives "
                 "held %d, %ld steps simulated, %.2f s\n",
                 n, r.facts.end_step, r.facts.end_frame, r.facts.menu_step, r.facts.losses.size(), when.c_str(),
                 r.facts.fewest_lives, r.simulated, r.seconds);
    return 0;
}
