// The cube in a real SDL window: a click anywhere on the picture jumps it, it spins in
// the air and lands square, and with no more clicks it dies on the first spike and the
// room starts again. Events go through SDL's queue as the system would deliver them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/real.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/level_life.h"
#include "tests/support/game_window.h"

namespace ritmo {
namespace {

TEST(CubeWindow, AClickJumpsTheCubeAndASpikeStartsTheRoomAgain) {
    testing::GameWindow win("R_DEV_CUBE");
    ASSERT_TRUE(win.app) << win.error;
    World& w = win.world();
    auto cube = [&] { return w.first(k::O_PLAYER_01); };
    // Past the warm-up, standing on the floor.
    for (int i = 0; i < 120 && !(cube() && real_eq(cube()->vspeed, 0) && w.step_count() > 40); ++i) win.frame();
    ASSERT_TRUE(cube());
    const double floor_y = cube()->y;

    testing::push_click(*win.app, true);
    win.frame();
    testing::push_click(*win.app, false);
    double highest = floor_y, turned = 0;
    // About 28 steps in the air; the spike is farther on.
    for (int i = 0; i < 32; ++i) {
        win.frame();
        ASSERT_TRUE(cube()) << "no spike this early";
        highest = std::min(highest, static_cast<double>(cube()->y));
        turned = std::min(turned, globals_of(w).xang[0]);
    }
    EXPECT_LT(highest, floor_y - 80) << "it jumped";
    EXPECT_LT(turned, -90) << "and spun clockwise in the air";
    EXPECT_NEAR(cube()->y, floor_y, 2) << "then came down";
    const double angle = globals_of(w).xang[0];
    EXPECT_DOUBLE_EQ(angle, std::round(angle / 90) * 90) << "square";

    bool died = false;
    for (int i = 0; i < 200 && !died; ++i) {
        win.frame();
        died = w.exists(k::O_MUERTE_01);
    }
    ASSERT_TRUE(died) << "the first spike";
    for (int i = 0; i < 61; ++i) win.frame();
    EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << "the room started again";
    ASSERT_TRUE(cube());
    EXPECT_LT(cube()->x, 200);
}

}  // namespace
}  // namespace ritmo
