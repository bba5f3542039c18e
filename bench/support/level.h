// bench/support/level.h
// A room shaped like the game's longest level, for the step and frame benchmarks: solid
// blocks (a floor with its fill, steps, pillars, platforms and a ceiling band) and spikes
// and saws over 30,000 px, a body that runs through it probing the floor ahead and
// jumping as the cube does, and a culling object that keeps only a band around the view
// active, as the runner does. The layout comes from a fixed seed: every run is the same.
#pragma once

#include "bench/support/bench_setup.h"

namespace ritmo::bench {

namespace lk {
constexpr int NONE = no_kind;
#define KIND(number, name, parent) constexpr int name = number;
#define KIND_CLASS(number, name, parent) constexpr int name = number;
#include "bench/support/level_kinds.def"
#undef KIND
#undef KIND_CLASS
}  // namespace lk

// The level's kinds and sprites, added to a benchmark world before it starts.
void add_level_parts(BenchWorld& b);

// The long level, played at `fps` (60 or 30) steps a second: about 3,000 blocks and
// hazards, the body, the culling object.
RoomDesc long_level(int fps);
inline constexpr double long_level_width = 30000;
// The steps one run of the body from its start to the end of the level takes.
int steps_per_lap(int fps);

// One full view of a busy stretch of a level: about 500 sprites on screen (blocks,
// spikes, saws, glows, the body) over a tiled background picture.
RoomDesc busy_screen();

// What the body has met so far, so that runs can be compared.
struct BodyCounts {
    int jumps = 0, landings = 0, hazards = 0, laps = 0;
};
BodyCounts body_counts(const World& world);

}  // namespace ritmo::bench
