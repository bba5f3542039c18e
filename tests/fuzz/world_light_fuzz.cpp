// The world harness's lighter form, for many more runs in the same time: a room file and
// an input script (after a line "---"), one run of a few steps in the game's world on the
// headless backend, with no state dump. The room is the first room entered; one that
// takes the name of a game room stands in for it, set-up included. The world must enter
// the room and step without fault (the sanitizers watch every step), and its state hash
// must be taken without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/world_run.h"

using namespace ritmo;

namespace {

// The room's creation, set-up, room start and its first steps and timers.
constexpr std::uint64_t run_steps = 6;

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
    const fuzz::WorldRun run = fuzz::run_world(room.name(), script_text, run_steps, false);
    fuzz::check(run.steps <= run_steps, "the world runs no more steps than asked");
    return 0;
}
