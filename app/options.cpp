/*
 * Reads the arguments in one pass from left to right, then checks the combinations that need the
 * whole line, so the order of options does not matter to them. The first fault ends the parse, and
 * fields set before it keep their values. A repeated option overwrites its earlier value, except
 * --screenshot, which adds to a list.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace ritmo {

const char* usage_text() {
    return "usage: ritmo [--windowed | --fullscreen] [--fps 60|30] [--save-dir DIR] [--settings FILE] [--room NAME | --level N]\n"
           "       ritmo --headless --steps N [--room NAME | --level N] [--fps 60|30] [--input FILE] [--save-dir DIR]\n"
           "             [--settings FILE] [--seed S] [--screenshot STEP:FILE.png] [--state FILE.json]\n";
}

namespace {
// Succeeds only when the whole text is one number that fits T. Comparing the end pointer refuses
// trailing text: "60x" fails, though out has already become 60.
template <class T>
bool whole_number(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
    bool have_steps = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves i past the value so that the loop does not read it as an option. Whatever comes
        // next is taken, even dashes: "--room --headless" names a room.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            // The empty message is what tells help from a fault. A bad argument earlier on the
            // line has already returned.
            error.clear();
            return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--windowed") {
            o.windowed = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--steps") {
            if (!value(v)) return false;
            if (!whole_number(v, o.steps)) return error = "--steps takes a whole number", false;
            // Kept apart from the count, because "--steps 0" is valid and equals the default.
            have_steps = true;
        } else if (a == "--room") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--room takes a room name", false;
            o.room = std::string(v);
        } else if (a == "--level") {
            if (!value(v)) return false;
            // A typed -1 parses as an int, so the range test must refuse it: below 0 means no
            // level was asked for.
            if (!whole_number(v, o.level) || o.level < 0 || o.level >= 10'000)
                return error = "--level takes a level number from 0 to 9999", false;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            if (!whole_number(v, o.fps) || (o.fps != 60 && o.fps != 30)) return error = "--fps takes 60 or 30", false;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.input_file = std::string(v);
        } else if (a == "--save-dir") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--save-dir takes a folder", false;
            o.save_dir = std::string(v);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!whole_number(v, o.seed)) return error = "--seed takes a whole number", false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            const auto colon = v.find(':');
            std::uint64_t step = 0;
            // Splits at the first colon, so later ones stay in the file name: "120:a:b.png" gives
            // step 120 and "a:b.png". "120:" is refused for its empty name.
            if (colon == std::string_view::npos || !whole_number(v.substr(0, colon), step) || colon + 1 >= v.size())
                return error = "--screenshot takes STEP:FILE.png", false;
            o.screenshots.emplace_back(step, std::string(v.substr(colon + 1)));
        } else if (a == "--settings") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--settings takes a file", false;
            o.settings_file = std::string(v);
        } else if (a == "--state") {
            if (!value(v)) return false;
            o.state_file = std::string(v);
        } else {
            error = "unknown argument " + std::string(a);
            return false;
        }
    }
    if (o.level >= 0 && !o.room.empty()) return error = "--room and --level exclude each other", false;
    if (o.windowed && o.fullscreen) return error = "--windowed and --fullscreen exclude each other", false;
    if (o.headless && !have_steps) return error = "--headless needs --steps N", false;
    // --seed is not listed here because a window run uses it too.
    if (!o.headless && (have_steps || !o.input_file.empty() || !o.state_file.empty() || !o.screenshots.empty()))
        return error = "--steps, --input, --state and --screenshot go with --headless", false;
    return true;
}

}  // namespace ritmo
