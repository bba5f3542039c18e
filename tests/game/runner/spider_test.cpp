// The spider: its tap from either floor side and the shot that follows, the latch that
// keeps one flip a press, its own horizontal speed by the speed factor, the wall probe
// for floor pieces and its death.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/runner/p_spider_normal.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/runner/later_bodies.h"

namespace ritmo {
namespace {

using testing::corridor;
using testing::PlayRoom;
using testing::standing_body;
using testing::stands;

P_SPIDER_NORMAL& as_spider(Instance& i) { return static_cast<P_SPIDER_NORMAL&>(i); }

// The spider standing on the floor, or (reversed) on the ceiling's underside.
P_SPIDER_NORMAL& standing_spider(PlayRoom& p, bool reversed) {
    p.land();
    Instance& body = p.still_body(k::P_SPIDER_NORMAL, 200);
    if (reversed) p.s.g().gravedad[0] = -1;
    EXPECT_TRUE(p.s.step_until([&] { return stands(p.s.world(), body); }, 200)) << "never stood";
    p.s.step();
    return as_spider(body);
}

TEST(Spider, ATapFromEitherSideLiftsItFlipsGravityAndShootsItAcross) {
    for (int fps : {60, 30}) {
        for (bool reversed : {false, true}) {
            const std::string what = std::to_string(fps) + (reversed ? " from the ceiling" : " from the floor");
            PlayRoom p(corridor(), fps);
            P_SPIDER_NORMAL& spider = standing_spider(p, reversed);
            const double away = reversed ? 1 : -1;   // down from the ceiling, up from the floor
            const double y0 = spider.y;
            ASSERT_DOUBLE_EQ(spider.salto, 0) << what;
            p.press_next_step();
            p.s.step();
            EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], reversed ? 1 : -1) << what;
            EXPECT_DOUBLE_EQ(p.s.g().modo[1], 0) << what << ": shooting";
            EXPECT_DOUBLE_EQ(spider.salto, 1) << what;
            // The shot is 45 a step at both rates; the pull toward the side it left stays in
            // force while it shoots, and takes 1.4 off each step's motion.
            const double shot_step = spider_shot - 1.4;
            EXPECT_NEAR(spider.vspeed, away * shot_step, 1e-9) << what;
            EXPECT_NEAR(spider.y, y0 + away * (5 + shot_step), 1e-9) << what << ": the lift, then the first shot";
            EXPECT_DOUBLE_EQ(spider.image_alpha, 0) << what << ": the body's own opacity";
            for (int n = 2; n <= 4; ++n) {
                p.s.step();
                EXPECT_NEAR(spider.y, y0 + away * (5 + n * shot_step), 1e-9) << what << ", shot step " << n;
            }
            // Across, it stands on the other side, the latch still spent while the pointer holds.
            ASSERT_TRUE(p.s.step_until([&] { return stands(p.s.world(), spider); }, 200)) << what;
            EXPECT_DOUBLE_EQ(p.s.g().modo[1], 1) << what << ": landed";
            EXPECT_DOUBLE_EQ(spider.salto, 1) << what;
            EXPECT_EQ(p.s.world().count(k::O_ARANA_PRIMARIO), 1) << what << ": its icon draws it";
        }
    }
}

TEST(Spider, OneFlipAPressAndNoneInTheAir) {
    PlayRoom p(corridor());
    P_SPIDER_NORMAL& spider = standing_spider(p, false);
    p.press_next_step();
    p.s.step();
    ASSERT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
    // Held on: it reaches the ceiling and stands there, and flips nothing more.
    ASSERT_TRUE(p.s.step_until([&] { return stands(p.s.world(), spider); }, 200));
    p.s.step(30);
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << "a hold after a flip";
    EXPECT_TRUE(stands(p.s.world(), spider));
    // Let go: the latch is ready; a new press flips it back.
    p.release_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(spider.salto, 0);
    EXPECT_DOUBLE_EQ(p.s.g().modo[1], 1);
    p.press_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1) << "release, then a new press";
    EXPECT_GT(spider.vspeed, 40) << "shot down";
    // In the air, on its way down, a new press does nothing.
    p.release_next_step();
    p.s.step();
    p.press_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1) << "a tap in the air";
    EXPECT_DOUBLE_EQ(spider.salto, 0);
}

TEST(Spider, ItsOwnHorizontalSpeedIsTheTableAt60AtEitherRate) {
    struct Case { double factor, dimension, px; };
    const Case cases[] = {{0, 0, 0},       {0.25, 0, 5},    {0.5, 0, 7.5}, {1, 0, 10},
                          {2, 1, -12.5},   {3, 0, 15},      {4, 1, -17.5}, {5, 0, 20}, {5, 1, -20}};
    for (int fps : {60, 30}) {
        for (const Case& c : cases) {
            PlayRoom p(corridor(), fps);
            p.land();
            Instance& spider = p.still_body(k::P_SPIDER_NORMAL, 200);
            p.s.g().velocidad[0] = c.factor;
            p.s.g().dimension[0] = c.dimension;
            p.s.step();
            EXPECT_DOUBLE_EQ(spider.hspeed, c.px) << fps << " factor " << c.factor << " direction " << c.dimension;
        }
        // A factor off the table leaves the speed it had.
        PlayRoom p(corridor(), fps);
        p.land();
        Instance& spider = p.still_body(k::P_SPIDER_NORMAL, 200);
        p.s.g().velocidad[0] = 2;
        p.s.step();
        p.s.g().velocidad[0] = 7;
        p.s.step();
        EXPECT_DOUBLE_EQ(spider.hspeed, 12.5) << fps;
    }
}

TEST(Spider, AFloorPieceJustAheadKillsItInEitherPlayMode) {
    struct Case { double gap, play_mode, dimension; bool dies; const char* what; };
    const Case cases[] = {
        {5, 1, 0, true, "auto-run, 5 px ahead"},  {5, 2, 0, true, "free movement"},
        {5, 1, 1, true, "running left"},          {9, 1, 0, false, "9 px is beyond 8"},
    };
    for (const Case& c : cases) {
        PlayRoom p(corridor());
        p.land();
        p.s.g().dimension[0] = c.dimension;
        Instance& spider = p.still_body(k::P_SPIDER_NORMAL, 200);
        p.s.step();
        p.s.g().mododejuego = c.play_mode;
        const double half = spider.image_xscale * 50;
        const double x = c.dimension == 0 ? spider.x + half + c.gap : spider.x - half - c.gap - 50;
        p.s.world().create_instance(k::O_PISO_01, x, spider.y - 25 + 1);
        p.s.step();
        EXPECT_EQ(p.s.world().exists(k::P_SPIDER_NORMAL), !c.dies) << c.what;
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), c.dies) << c.what;
    }
}

TEST(Spider, ADeathStopsTheRunnerAndTakesItsIcon) {
    PlayRoom p(corridor());
    p.land();
    const Instance* cube = p.cube();
    p.become(k::P_SPIDER_NORMAL, cube->x, cube->y - 5);
    World& w = p.s.world();
    ASSERT_TRUE(p.s.step_until([&] { return stands(w, *w.first(k::P_SPIDER_NORMAL)); }, 100));
    ASSERT_GT(p.runner()->hspeed, 0);
    const Instance* spider = w.first(k::P_SPIDER_NORMAL);
    w.create_instance(k::OBJ_25_HAZARD, spider->x + 60, 350);
    ASSERT_TRUE(p.s.step_until([&] { return w.exists(k::O_MUERTE_01); }, 60));
    EXPECT_EQ(w.count(k::O_ARANA_PRIMARIO), 0) << "its destruction took its icon";
    p.s.step(2);
    EXPECT_DOUBLE_EQ(p.runner()->hspeed, 0) << "the runner stops with the death";
    const double x = p.runner()->x;
    p.s.step(20);
    EXPECT_DOUBLE_EQ(p.runner()->x, x);
}

TEST(Spider, TheStateListsItsLatch) {
    PlayRoom p(corridor());
    standing_spider(p, false);
    p.press_next_step();
    p.s.step();
    const std::string state = p.s.world().state_json();
    const auto at = state.find("\"P_SPIDER_NORMAL\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(state.find("\"salto\":1", at), std::string::npos) << state.substr(at, 400);
}

}  // namespace
}  // namespace ritmo
