// A room file, then an input script after a line "---", run in the game's world on the
// headless backend. The room is the first room entered; one that takes the name of a
// game room stands in for it, set-up included.
// - "world": a second and a half of play; the world must step without fault, dump its
//   state as valid JSON, and a second run of the same input must end in the same state.
// - "world_light", built from this file for many more runs in the same time: one run of
//   six steps and no dump, where a fault of the world (the sanitizers watch) is what counts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/world_run.h"

using namespace ritmo;

namespace {

#ifndef RITMO_WORLD_LIGHT
// About a second and a half of play: the rooms' own set-up and first timers run, and
// a script's first clicks land.
constexpr std::uint64_t run_steps = 90;
constexpr bool light = false;
#else
// The room's creation, set-up, room start and its first steps and timers.
constexpr std::uint64_t run_steps = 6;
constexpr bool light = true;
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_world_harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::WorldInput input = fuzz::split_world_input(data, size);
    const fuzz::FuzzedRoom room(input.room);
    const fuzz::WorldRun first = fuzz::run_world(room.name(), input.script, run_steps, !light);
    if (light) return 0;
    const fuzz::WorldRun second = fuzz::run_world(room.name(), input.script, run_steps, true);

    std::string why;
    if (!fuzz::valid_json(first.json, why)) fuzz::fail("the state dump is valid JSON", why);
    fuzz::check(first.hash == second.hash && first.json == second.json,
                "the same room and input give the same run");
    return 0;
}
