// bench/support/bench_setup.h
// What every benchmark of play needs: a world over the benchmark's own kinds, sprites
// and rooms, with globals that hold nothing but the step rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/sounds.h"
#include "engine/base/real.h"
#include "engine/core/globals.h"
#include "engine/core/kinds.h"
#include "engine/core/world.h"
#include "engine/draw/sprites.h"
#include "engine/services/services.h"

namespace ritmo::bench {

// The one global the benchmark's 60/30 pairs read.
struct BenchGlobals final : GlobalsBase {
    double sistemafps = 60;
    std::unique_ptr<GlobalsBase> clone() const override { return std::make_unique<BenchGlobals>(*this); }
    void reset() override {}
    void assign_from(const GlobalsBase& o) override { *this = static_cast<const BenchGlobals&>(o); }
    void dump_json(JsonWriter&) const override {}
    void load_saved(const IniFile&) override {}
    void write_saved(IniFile&) const override {}
    std::size_t saved_key_count() const override { return 0; }
};

inline const BenchGlobals& bench_globals(const Instance& inst) {
    return static_cast<const BenchGlobals&>(inst.world().globals_base());
}

// A per-step constant of the benchmark's level, as a pair: the second form at 30 steps a
// second, the first at any other rate.
inline double at_rate_fps(double fps, double at_60, double at_30) { return real_eq(fps, 30.0) ? at_30 : at_60; }
inline double at_rate(const BenchGlobals& g, double at_60, double at_30) { return at_rate_fps(g.sistemafps, at_60, at_30); }

// Kinds, sprites and rooms are filled in first; start() then builds the world and enters
// a room, playing at `fps` steps a second.
struct BenchWorld {
    KindTable kinds;
    SpriteRegistry sprites;
    SoundRegistry sounds;
    RoomTable rooms;
    Services services = Services::null();
    std::unique_ptr<World> world;

    // A world over these parts, not yet in a room.
    std::unique_ptr<World> make_world(int fps = 60, std::uint64_t seed = 1);
    // Makes `world` and enters the room; false when the room is unknown.
    bool start(const std::string& room, int fps = 60, std::uint64_t seed = 1);
};

}  // namespace ritmo::bench
