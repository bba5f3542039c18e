// game/startup/jump_zones.h
// The jump zones: the invisible input object of play, laid over the screen, that turns
// touches and clicks over it into the jumps, flights and flips of the vehicle in play.
// O_CONTROL carries the constants of 60 steps per second and O_CONTROLANDROID those of
// 30; the runner keeps the one of the play rate in existence.
#pragma once

#include <optional>

#include "engine/core/instance.h"

namespace ritmo {

// One zone kind's constants, written for normal gravity (reversed gravity turns each).
struct JumpZoneConstants {
    double cube_jump;        // vertical speed set
    double ufo_jump;
    double ball_flip;
    double ship_lift;        // gravity pull, away from the floor side
    double platformer_xscale, platformer_yscale;
};
inline constexpr JumpZoneConstants jump_zone_at_60{-19, -12, -6, 0.5, 30, 20};
inline constexpr JumpZoneConstants jump_zone_at_30{-38, -22, -12, 1.51, 20, 10};
// The classic layout covers the whole view at both rates.
inline constexpr double classic_zone_xscale = 40, classic_zone_yscale = 15;
inline constexpr double classic_zone_offset = 10;

// The platformer layout's offset from view 0's left edge by g.zoom[0]: it leaves the
// A and D zones free. With no zoom trigger touched (0) it stands as at zoom 1, so that
// the zone lies in the view from the start; any other value: nothing, it stays.
std::optional<double> platformer_zone_offset(double zoom);

// A plain base of the two zone kinds.
class JumpZone : public Instance {
protected:
    // Made outside the view, a zone would be put to sleep with what lies beyond it before
    // its first step could move it in, and the runner would make another every step: it
    // takes its place at once.
    void place(const JumpZoneConstants& c);
    // The vehicle steps stand beside the bodies they push, in
    // game/runner/jump_zone_steps.cpp: the cube's release, the UFO's hop, the ball's and
    // the swing's flips; placement and the ship's lift; the cube's jump.
    void zone_begin_step(const JumpZoneConstants& c);
    void zone_step(const JumpZoneConstants& c);
    void zone_end_step(const JumpZoneConstants& c);
};

class O_CONTROL : public Kind<O_CONTROL, JumpZone> {
public:
    void on_create() override;
    void on_begin_step() override { zone_begin_step(jump_zone_at_60); }
    void on_step() override { zone_step(jump_zone_at_60); }
    void on_end_step() override { zone_end_step(jump_zone_at_60); }
};

class O_CONTROLANDROID : public Kind<O_CONTROLANDROID, JumpZone> {
public:
    void on_create() override;
    void on_begin_step() override { zone_begin_step(jump_zone_at_30); }
    void on_step() override { zone_step(jump_zone_at_30); }
    void on_end_step() override { zone_end_step(jump_zone_at_30); }
};

}  // namespace ritmo
