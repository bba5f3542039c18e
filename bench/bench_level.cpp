// The cost of one step in a room shaped like the game's longest level (see
// support/level.h): one lap of the body from the start to the end of the level, at 60
// and at 30 steps a second, with drawing to the draw list on and off. Every repetition
// plays the same steps from the room's start, so the figures of two builds compare.
//
// Counters: realtime_x is how many times faster than live play the steps ran; active is
// the instances the culling left active at the end; jumps and hazards say the body met
// the same level in every run.
#include <benchmark/benchmark.h>

#include "bench/support/level.h"

namespace ritmo::bench {

namespace {

void BM_LongLevelStep(benchmark::State& state, int fps) {
    const bool drawing = state.range(0) != 0;
    BenchWorld b;
    add_level_parts(b);
    b.rooms.add(long_level(fps));
    if (!b.start("LONG_LEVEL", fps)) {
        state.SkipWithError("no level room");
        return;
    }
    World& world = *b.world;
    world.drawing_enabled = drawing;
    for (auto _ : state) world.step();
    const BodyCounts counts = body_counts(world);
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / fps, benchmark::Counter::kIsRate);
    state.counters["instances"] = static_cast<double>(world.count_including_inactive(all_kinds));
    state.counters["active"] = static_cast<double>(world.instance_count());
    state.counters["jumps"] = counts.jumps;
    state.counters["hazards"] = counts.hazards;
}

// One lap a repetition: the iteration count is the lap's steps at that rate.
BENCHMARK_CAPTURE(BM_LongLevelStep, at_60, 60)
    ->ArgName("drawing")->Arg(0)->Arg(1)
    ->Iterations(steps_per_lap(60))->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LongLevelStep, at_30, 30)
    ->ArgName("drawing")->Arg(0)->Arg(1)
    ->Iterations(steps_per_lap(30))->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace ritmo::bench
