// Any bytes as an input script. Every problem names the file and a line of it; the events
// read are played into input frames for the first steps, where a pointer stands only at a
// finite place and a button is never pressed and released in the same frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

// Steps played: enough for the seeds' events; a later step only costs a lookup.
constexpr std::uint64_t played_steps = 600;

void check_problem(const std::string& p, std::size_t lines) {
    const std::string_view prefix = "fuzz.txt:";
    fuzz::check(p.compare(0, prefix.size(), prefix) == 0, "a problem names the file", [&] { return fuzz::shown(p); });
    std::size_t i = prefix.size(), line = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9' && line <= lines) line = line * 10 + (p[i++] - '0');
    fuzz::check(i < p.size() && p[i] == ':' && line >= 1 && line <= lines, "a problem names a line of the file",
                [&] { return fuzz::shown(p); });
}

void check_frame(const Input& in, const RawInput& raw) {
    for (int d = 0; d < pointer_devices; ++d) {
        if (raw.has_position[d])
            fuzz::check(std::isfinite(raw.x[d]) && std::isfinite(raw.y[d]), "a pointer stands at a finite place");
        const PointerState& p = in.pointer(d);
        for (int b = 0; b < pointer_buttons; ++b) {
            fuzz::check(!(p.pressed[b] && p.released[b]), "a button is not pressed and released in one frame");
            fuzz::check(!p.pressed[b] || p.held[b], "a pressed button is held");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    InputScript script = InputScript::parse(text, "fuzz.txt", problems);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (const std::string& p : problems) check_problem(p, lines);

    Input in;
    const std::uint64_t last = script.last_step() < played_steps ? script.last_step() : played_steps;
    for (std::uint64_t step = 0; step <= last; ++step) {
        const RawInput& raw = script.input_for(step);
        in.begin_frame(raw);
        check_frame(in, raw);
    }
    // The last step's events, however late.
    if (script.last_step() > last) {
        const RawInput& raw = script.input_for(script.last_step());
        in.begin_frame(raw);
        check_frame(in, raw);
    }
    return 0;
}
