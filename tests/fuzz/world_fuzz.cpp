// A room file, then an input script after a line "---", run for a second and a half in
// the game's world on the headless backend. The room is the first room entered; one that
// takes the name of a game room stands in for it, set-up included. The world must step
// without fault, dump its state as valid JSON, and a second run of the same input must
// end in the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/world_run.h"

using namespace ritmo;

namespace {

// About a second and a half of play: the rooms' own set-up and first timers run, and
// a script's first clicks land.
constexpr std::uint64_t run_steps = 90;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    fuzz::scratch_save_folder();
    fuzz::load_world_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n---\n");
    const std::string_view room_text = input.substr(0, split);
    const std::string_view script_text = split == std::string_view::npos ? std::string_view() : input.substr(split + 5);

    const fuzz::FuzzedRoom room(room_text);
    const fuzz::WorldRun first = fuzz::run_world(room.name(), script_text, run_steps, true);
    const fuzz::WorldRun second = fuzz::run_world(room.name(), script_text, run_steps, true);

    std::string why;
    if (!fuzz::valid_json(first.json, why)) fuzz::fail("the state dump is valid JSON", why);
    fuzz::check(first.hash == second.hash && first.json == second.json,
                "the same room and input give the same run");
    return 0;
}
