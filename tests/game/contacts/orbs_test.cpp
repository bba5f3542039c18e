// The orbs over time and together: the wait after an orb (and after the flip pad) is 30
// steps at 60 and 15 at 30; in free movement the plain jumps act at every press; two
// orbs under one press both act; a spent direction orb still has the runner take up its
// speed.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "tests/game/contacts/element_support.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::place_on_body;
using testing::press_next_step;

void stand_still(PlayRoom& p) {
    p.land();
    p.stop_runner();
    p.land();
}

// The cube in the air, as the element table puts it.
void in_the_air(PlayRoom& p) { testing::body_rows().front().make(p); }

TEST(OrbLatch, AnOrbAndTheFlipPadReArmAfterThirtyStepsAtSixtyAndFifteenAtThirty) {
    struct Case {
        int kind, fps, wait;
    };
    for (auto c : {Case{k::OBJ_99_ORB_JUMP, 60, 30}, Case{k::OBJ_99_ORB_JUMP, 30, 15}, Case{k::OBJ_102_ORB_FLIP, 30, 15},
                   Case{k::OBJ_118_PAD_FLIP, 60, 30}, Case{k::OBJ_118_PAD_FLIP, 30, 15}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.fps));
        PlayRoom p("", c.fps);
        stand_still(p);
        Instance& e = place_on_body(p.s.world(), c.kind, *p.cube());
        press_next_step(p);
        p.s.step();
        ASSERT_FALSE(element_armed(e)) << "it acted";
        // Out of the body's way, in the view, so that its timer runs on.
        e.x = e.x + 300;
        p.s.step(c.wait - 1);
        EXPECT_FALSE(element_armed(e));
        p.s.step();
        EXPECT_TRUE(element_armed(e));
    }
}

TEST(OrbLatch, InFreeMovementThePlainJumpsActAtEveryPressAndTheOthersWait) {
    struct Case {
        int kind;
        int rings;   // after two presses
    };
    for (auto c : {Case{k::OBJ_99_ORB_JUMP, 2}, Case{k::OBJ_111_ORB_JUMP_TOP, 2}, Case{k::OBJ_104_ORB_PUSH_DOWN, 1}}) {
        SCOPED_TRACE(c.kind);
        PlayRoom p;
        in_the_air(p);
        Globals& g = p.s.g();
        g.mododejuego = 2;
        g.dash[0] = 0;
        World& w = p.s.world();
        Instance& e = place_on_body(w, c.kind, *p.cube());
        for (int press = 0; press < 2; ++press) {
            // The orb follows the body, so the second press still finds them together.
            testing::move_onto_body(w, e, *p.cube());
            press_next_step(p);
            p.s.step();
            p.release_next_step();
            p.s.step();
        }
        EXPECT_EQ(w.count(k::O_ONDA), c.rings);
        EXPECT_EQ(element_armed(e), c.rings == 2);
    }
}

TEST(OrbOrder, TwoOrbsUnderOnePressBothActAndTheSecondsSpeedStands) {
    struct Case {
        int first, second;
        double speed;
    };
    for (auto c : {Case{k::OBJ_99_ORB_JUMP, k::OBJ_99_ORB_JUMP, -15}, Case{k::OBJ_101_ORB_JUMP_HIGH, k::OBJ_99_ORB_JUMP, -23}}) {
        PlayRoom p;
        in_the_air(p);
        p.s.g().dash[0] = 0;
        World& w = p.s.world();
        Instance& a = place_on_body(w, c.first, *p.cube());
        Instance& b = place_on_body(w, c.second, *p.cube());
        press_next_step(p);
        p.s.step();
        EXPECT_FALSE(element_armed(a));
        EXPECT_FALSE(element_armed(b));
        EXPECT_EQ(w.count(k::O_ONDA), 2) << "one ring each";
        // 101's rule is met after 99's, whichever orb was made first.
        EXPECT_DOUBLE_EQ(p.cube()->vspeed, c.speed);
    }
}

TEST(OrbOrder, TwoFlipOrbsUnderOnePressFlipGravityTwice) {
    PlayRoom p;
    in_the_air(p);
    World& w = p.s.world();
    place_on_body(w, k::OBJ_102_ORB_FLIP, *p.cube());
    place_on_body(w, k::OBJ_112_ORB_FLIP_JUMP, *p.cube());
    press_next_step(p);
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
    EXPECT_DOUBLE_EQ(p.cube()->vspeed, 25) << "112 read the gravity 102 left";
}

TEST(OrbLatch, ASpentDirectionOrbStillHasTheRunnerTakeUpItsSpeed) {
    for (int kind : {k::OBJ_107_ORB_JUMP_LEFT, k::OBJ_108_ORB_JUMP_RIGHT, k::OBJ_109_ORB_FLIP_LEFT, k::OBJ_110_ORB_FLIP_RIGHT}) {
        SCOPED_TRACE(kind);
        PlayRoom p;
        in_the_air(p);
        Globals& g = p.s.g();
        g.dash[0] = 0;
        // The opposite of the one it gives, so that a change would show.
        const double direction = kind == k::OBJ_107_ORB_JUMP_LEFT || kind == k::OBJ_109_ORB_FLIP_LEFT ? 0 : 1;
        g.dimension[0] = direction;
        World& w = p.s.world();
        Instance& e = place_on_body(w, kind, *p.cube());
        spend_latch(e, 30);
        const double vspeed = p.cube()->vspeed;
        press_next_step(p);
        p.s.step();
        EXPECT_EQ(p.runner()->alarm[11], 1);
        EXPECT_DOUBLE_EQ(g.dimension[0], direction);
        EXPECT_DOUBLE_EQ(g.gravedad[0], 1);
        EXPECT_NEAR(p.cube()->vspeed, vspeed + 1.4, 1e-9) << "only its own pull";
        EXPECT_EQ(w.count(k::O_ONDA), 0);
    }
}

TEST(OrbLatch, WithoutAPressAnOrbDoesNothing) {
    PlayRoom p;
    in_the_air(p);
    World& w = p.s.world();
    Instance& e = place_on_body(w, k::OBJ_102_ORB_FLIP, *p.cube());
    const double vspeed = p.cube()->vspeed;
    p.s.step();
    EXPECT_TRUE(element_armed(e));
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
    EXPECT_NEAR(p.cube()->vspeed, vspeed + 1.4, 1e-9);
}

}  // namespace
}  // namespace ritmo
