// The pads over several steps of contact: the jump pad throws at each of them and
// restarts the glow each time, the flip pad 119 twice in a row gives back the gravity
// and the angle, a direction pad leaves the runner's speed to its next timer 11, and the
// rise pad's poses of the fourth special cube. And what an odd step rate leaves undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/contacts/element_support.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::place_on_body;

// Takes the first row of the shared body table, so the tests below that start in the air rely on
// that row being the airborne cube.
void in_the_air(PlayRoom& p) { testing::body_rows().front().make(p); }

// The speed is compared exactly at three contacts in a row: the pad sets -23 and does not add it,
// or the second throw would read about -46.
TEST(Pads, TheJumpPadThrowsAtEveryStepOfContactAndRestartsTheGlowEachTime) {
    PlayRoom p;
    in_the_air(p);
    World& w = p.s.world();
    Instance& glow = *w.create_instance(k::O_RESPLANDOR_XD, 0, 0);
    Instance& pad = place_on_body(w, k::OBJ_115_PAD_JUMP, *p.cube());
    for (int n = 0; n < 3; ++n) {
        // A throw of -23 carries the cube off within one step, so the pad is put back onto it
        // before the next contact.
        testing::move_onto_body(w, pad, *p.cube());
        // A frame well away from 0: without a restart the picture would go on from 7 and not read
        // 1 after the step.
        glow.image_index = 7;
        p.s.step();
        EXPECT_DOUBLE_EQ(p.cube()->vspeed, -23) << "step " << n;
        EXPECT_DOUBLE_EQ(glow.image_index, 1) << "step " << n << ": from frame 0, one frame on";
    }
}

TEST(Pads, TheFlipPadTwiceInARowGivesBackTheGravityAndTheAngle) {
    // Against the same flight without the pad, so that the cube's own spin counts alike.
    double angle_without = 0;
    // The order matters: the pass without the pad runs first and records the angle that the second
    // pass is compared with.
    for (bool with_pad : {false, true}) {
        PlayRoom p;
        in_the_air(p);
        World& w = p.s.world();
        p.s.g().xang[0] = 40;
        Instance* pad = with_pad ? &place_on_body(w, k::OBJ_119_PAD_FLIP_PUSH, *p.cube()) : nullptr;
        if (pad) {
            p.s.step();
            EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
            // The push has the sign of the gravity the pad has just left: -1 gives -20, then 1
            // gives 20 at the second contact.
            EXPECT_DOUBLE_EQ(p.cube()->vspeed, -20);
            testing::move_onto_body(w, *pad, *p.cube());
            p.s.step();
            EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
            EXPECT_DOUBLE_EQ(p.cube()->vspeed, 20) << "thrown back from the ceiling side";
            EXPECT_DOUBLE_EQ(p.s.g().xang[0], angle_without);
        } else {
            // Two steps here match the two single steps of the pad's pass; both counts must change
            // together.
            p.s.step(2);
            angle_without = p.s.g().xang[0];
        }
    }
}

TEST(Pads, TheSpentFlipPadDoesNothingUntilItsWaitIsOver) {
    PlayRoom p;
    in_the_air(p);
    World& w = p.s.world();
    Instance& pad = place_on_body(w, k::OBJ_118_PAD_FLIP, *p.cube());
    p.s.step();
    ASSERT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
    // The pad is laid over the body again, so that its spent latch holds it back and not a missed
    // contact.
    testing::move_onto_body(w, pad, *p.cube());
    const double vspeed = p.cube()->vspeed;
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << "not turned back";
    EXPECT_NEAR(p.cube()->vspeed, vspeed - 1.4, 1e-9) << "only the pull, now upward";
}

TEST(Pads, ADirectionPadTurnsTheRunnerOnlyAtItsNextTimer11) {
    for (auto [fps, px] : {std::pair{60, 10.0}, {30, 20.0}}) {
        PlayRoom p("", fps);
        p.land();
        ASSERT_DOUBLE_EQ(p.runner()->hspeed, px);
        World& w = p.s.world();
        place_on_body(w, k::OBJ_124_PAD_JUMP_LEFT, *p.cube());
        p.s.step();
        // The direction is written at once, but the runner's speed is worked out from it only when
        // timer 11 runs: dimension is 1 here while hspeed stays at px.
        EXPECT_DOUBLE_EQ(p.s.g().dimension[0], 1) << fps;
        EXPECT_NE(p.runner()->alarm[11], 1) << fps << ": the pad does not ask for it";
        p.s.step(5);
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, px) << fps << ": still running right";
        // Whatever asks next (a changer, a portal, the runner's own contact with a block).
        p.runner()->alarm[11] = 1;
        // A timer at 1 runs out in this step, and the speed takes the new sign: 10 becomes -10 at
        // 60 steps, 20 becomes -20 at 30.
        p.s.step();
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, -px) << fps;
    }
}

TEST(Pads, TheRisePadPosesTheFourthSpecialCubeAndNoOther) {
    for (double icon : {4000.0, 7.0}) {
        PlayRoom p;
        p.s.g().cubosnew[0] = icon;
        in_the_air(p);
        World& w = p.s.world();
        Instance& pad = place_on_body(w, k::OBJ_464_PAD_RISE, *p.cube());
        const Instance* cube_icon = p.s.first(k::O_CUBE_PRIMARIO);
        ASSERT_TRUE(cube_icon);
        const int sprite = cube_icon->sprite_index;
        std::set<double> frames;
        // Twenty-four contacts give the draw enough turns for more than one frame to come up,
        // which the size check after the loop needs.
        for (int n = 0; n < 24; ++n) {
            testing::move_onto_body(w, pad, *p.cube());
            p.s.step();
            ASSERT_DOUBLE_EQ(p.s.g().modo[0], 1);
            if (icon == 4000) {
                EXPECT_EQ(cube_icon->sprite_index, spr::S_CUBO_ESPECIAL_04);
                EXPECT_DOUBLE_EQ(cube_icon->image_speed, 0);
                frames.insert(cube_icon->image_index);
            } else {
                EXPECT_EQ(cube_icon->sprite_index, sprite);
                EXPECT_DOUBLE_EQ(cube_icon->image_index, icon) << "the chosen cube's own frame";
            }
        }
        if (icon != 4000) continue;
        EXPECT_TRUE(std::includes(std::set<double>{8, 11, 45, 113}.begin(), std::set<double>{8, 11, 45, 113}.end(),
                                  frames.begin(), frames.end()));
        EXPECT_GT(frames.size(), 1u) << "drawn anew at each step of contact";
        // Off the pad the pose holds while the rise lasts.
        pad.destroy();
        const double held = cube_icon->image_index;
        p.s.step(3);
        EXPECT_DOUBLE_EQ(p.s.g().modo[0], 1);
        EXPECT_DOUBLE_EQ(cube_icon->image_index, held);
        EXPECT_EQ(w.count(k::O_FLAMITA_XD), 1) << "one flame, however many steps of contact";
    }
}

TEST(Elements, AtAStepRateOtherThanSixtyAndThirtyOrbsAndPadsDoNothingAndChangersAct) {
    PlayRoom p;
    in_the_air(p);
    World& w = p.s.world();
    Globals& g = p.s.g();
    // For 45 rule_rate answers 0, so a rule that branches on the rate takes neither its 60 nor its
    // 30 side.
    g.sistemafps = 45;
    Instance& orb = place_on_body(w, k::OBJ_102_ORB_FLIP, *p.cube());
    Instance& flip = place_on_body(w, k::OBJ_118_PAD_FLIP, *p.cube());
    place_on_body(w, k::OBJ_115_PAD_JUMP, *p.cube());
    Instance& changer = place_on_body(w, k::OBJ_86_SPEED_5, *p.cube());
    const double vspeed = p.cube()->vspeed;
    // With a press under way the orb's silence must come from the rate; without one it would do
    // nothing anyway.
    testing::press_next_step(p);
    p.s.step();
    EXPECT_NEAR(p.cube()->vspeed, vspeed + 1.4, 1e-9) << "only the pull the cube last set";
    EXPECT_DOUBLE_EQ(g.gravedad[0], 1);
    EXPECT_TRUE(element_armed(orb));
    EXPECT_TRUE(element_armed(flip));
    EXPECT_FALSE(element_armed(changer));
    EXPECT_DOUBLE_EQ(g.velocidad[0], 3);
}

}  // namespace
}  // namespace ritmo
