// tests/game/runner/legacy_cube_room.h
// The legacy cube put in play in a small test level in place of the cube, the runner
// stopped under it: in the air, or standing on the floor.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/runner/o_player_08.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"

namespace ritmo::testing {

inline O_PLAYER_08* legacy_of(const PlayRoom& p) { return static_cast<O_PLAYER_08*>(p.s.first(k::O_PLAYER_08)); }

// The cube gives way to the legacy cube at the runner's x and height y, the runner
// stopped; nothing has stepped it yet.
inline O_PLAYER_08& legacy_cube(PlayRoom& p, double y) {
    p.land();
    p.stop_runner();
    return static_cast<O_PLAYER_08&>(p.become(k::O_PLAYER_08, p.runner()->x, y));
}

// High over the floor under gravity `sign`, after one step of its own, which set its
// pull toward the floor side and its running shape.
inline O_PLAYER_08& legacy_in_the_air(PlayRoom& p, int sign = 1) {
    O_PLAYER_08& b = legacy_cube(p, 200);
    p.s.g().gravedad[0] = sign;
    p.s.step();
    return b;
}

// Fallen onto the floor and standing there, its landing settled.
inline O_PLAYER_08& legacy_standing(PlayRoom& p) {
    O_PLAYER_08& b = legacy_cube(p, standing_y - 20);
    int quiet = 0;
    EXPECT_TRUE(p.s.step_until([&] {
        quiet = real_eq(b.vspeed, 0) && !p.s.world().place_free(b, b.x, b.y + 3) ? quiet + 1 : 0;
        return quiet >= 2;
    }, 200)) << "the legacy cube never stood";
    return b;
}

}  // namespace ritmo::testing
