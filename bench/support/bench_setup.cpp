/*
 * Builds a world that borrows the benchmark's tables by pointer and owns its globals, which carry
 * the step rate.
 */
#include "bench/support/bench_setup.h"

namespace ritmo::bench {

std::unique_ptr<World> BenchWorld::make_world(int fps, std::uint64_t seed) {
    kinds.finish();
    auto globals = std::make_unique<BenchGlobals>();
    globals->sistemafps = fps;
    WorldParts parts;
    // These point into this BenchWorld, so it must stay in place and outlive the returned world.
    parts.kinds = &kinds;
    parts.sprites = &sprites;
    parts.sounds = &sounds;
    parts.rooms = &rooms;
    parts.services = &services;
    parts.globals = std::move(globals);
    parts.seed = seed;
    return std::make_unique<World>(std::move(parts));
}

bool BenchWorld::start(const std::string& room, int fps, std::uint64_t seed) {
    // Any world from an earlier start is destroyed here.
    world = make_world(fps, seed);
    return world->start(room);
}

}  // namespace ritmo::bench
