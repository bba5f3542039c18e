// The wave body's motion: the stroke table, the creation stroke put right by timer 5,
// the hold and the release, the probes of auto-run, and what it publishes for its icon.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/runner/o_player_05.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/runner/wave_room.h"

namespace ritmo {
namespace {

using testing::WaveRoom;
using testing::WaveSetting;

// The speed comes from factor and rate, and its sign from gravity and stroke: resting follows
// gravity, climbing goes against it. The angle follows the way the wave moves: 35 up and -35 down
// when running right, -215 up and 215 down when running left.
TEST(WaveStroke, TheTableBySpeedFactorRateGravityDirectionAndStroke) {
    struct Speed {
        double factor, at_60, at_30;
    };
    // Each speed at 30 is twice that at 60. At factor 0.5, climbing under gravity 1 gives -7.5 at
    // 60 and -15 at 30.
    const Speed speeds[] = {{0, 0, 0},         {0.25, 5, 10}, {0.5, 7.5, 15}, {1, 10, 20},
                            {2, 12.5, 25},     {3, 15, 30},   {4, 17.5, 35},  {5, 20, 40}};
    struct Row {
        bool climbing;
        double gravity, sign, right, left;
    };
    const Row rows[] = {{true, 1, -1, 35, -215}, {true, -1, 1, -35, 215}, {false, 1, 1, -35, 215}, {false, -1, -1, 35, -215}};
    for (const Speed& s : speeds) {
        for (int rate : {60, 30}) {
            for (const Row& r : rows) {
                for (double dimension : {0.0, 1.0}) {
                    const auto stroke = wave_stroke(r.climbing, r.gravity, dimension, s.factor, rate);
                    ASSERT_TRUE(stroke);
                    ASSERT_TRUE(stroke->vspeed);
                    const double v = rate == 60 ? s.at_60 : s.at_30;
                    EXPECT_DOUBLE_EQ(*stroke->vspeed, r.sign * v)
                        << "factor " << s.factor << " at " << rate << (r.climbing ? " climbing" : " resting")
                        << " gravity " << r.gravity;
                    EXPECT_DOUBLE_EQ(stroke->angle, dimension == 0 ? r.right : r.left);
                }
            }
        }
    }
    // There are two levels of absence. An unlisted factor gives a stroke with an angle but no
    // speed, while an unlisted gravity, direction or rate gives no stroke at all, so a caller must
    // test both.
    const auto unknown_factor = wave_stroke(true, 1, 0, 1.5, 60);
    ASSERT_TRUE(unknown_factor) << "another factor still turns the wave";
    EXPECT_FALSE(unknown_factor->vspeed);
    EXPECT_DOUBLE_EQ(unknown_factor->angle, 35);
    EXPECT_FALSE(wave_stroke(true, 0, 0, 1, 60)) << "a gravity outside the table sets nothing";
    EXPECT_FALSE(wave_stroke(false, 1, 2, 1, 60)) << "so does a direction";
    EXPECT_FALSE(wave_stroke(false, 1, 0, 1, 45)) << "and a rate other than 60 and 30";
}

TEST(WaveStroke, ANewWaveWithNoInputRestsAtTheRunnersSpeed) {
    struct Case {
        int fps;
        double gravity, dimension, dy, angle;
    };
    const Case cases[] = {
        {60, 1, 0, 10, -35}, {60, -1, 0, -10, 35}, {60, 1, 1, 10, 215},
        {60, -1, 1, -10, -215}, {30, 1, 0, 20, -35}, {30, -1, 1, -20, -215},
    };
    for (const Case& c : cases) {
        WaveRoom r({c.fps, c.gravity, c.dimension});
        // Two steps take the wave past its creation, so the next one is plain resting motion.
        r.p.s.step(2);
        const double y = r.wave()->y;
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.wave()->y - y, c.dy) << c.fps << " gravity " << c.gravity << " direction " << c.dimension;
        EXPECT_DOUBLE_EQ(r.g().xang[0], c.angle) << c.fps << " gravity " << c.gravity << " direction " << c.dimension;
        EXPECT_DOUBLE_EQ(r.wave()->gravity, 0) << "the wave has no pull";
    }
}

// Creation sets 10 whatever the rate, which is half of what 30 needs. Timer 5 puts it right ahead
// of the first move, so no step is travelled at the wrong speed. The first checks come before any
// step, while the creation values still stand.
TEST(WaveStroke, CreationTakesTheSpeedsOf60AndTimer5TheRatesOwnBeforeTheFirstMotion) {
    for (auto [fps, first, after] : {std::tuple{60, 10.0, 10.0}, {30, 10.0, 20.0}}) {
        WaveRoom r({fps});
        Instance* wave = r.wave();
        EXPECT_DOUBLE_EQ(wave->vspeed, first) << fps;
        EXPECT_DOUBLE_EQ(wave->image_xscale, 0.5) << fps;
        EXPECT_DOUBLE_EQ(wave->image_angle, -35) << fps;
        EXPECT_DOUBLE_EQ(r.g().xang[0], 0) << fps << ": the icon swap put the published angle back to 0";
        const double y = wave->y;
        r.p.s.step();
        EXPECT_DOUBLE_EQ(wave->vspeed, after) << fps;
        EXPECT_DOUBLE_EQ(wave->y - y, after) << fps << ": the first motion already has the rate's speed";
    }
}

// The press falls in the wave's first step, the one in which timer 5 also sets the stroke. The
// hold must win, or the wave would dip 10 or 20 px before it climbs.
TEST(WaveStroke, AHoldThroughCreationClimbsFromTheFirstMotion) {
    for (int fps : {60, 30}) {
        WaveRoom r({fps});
        r.press();
        const double y = r.wave()->y;
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.wave()->y - y, fps == 60 ? -10 : -20) << fps;
        EXPECT_DOUBLE_EQ(r.wave()->image_angle, 35) << fps;
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.g().xang[0], 35) << fps << ": published as the next step begins";
    }
}

// The press comes in the first step and the release in the fourth, so the checks after one step
// and after three more fall right on them.
TEST(WaveStroke, EitherButtonOfAnyPointerClimbsAndAReleaseRestsOnce) {
    for (auto [device, button] : {std::pair{0, 1}, {0, 2}, {7, 1}}) {
        WaveRoom r;
        r.p.s.step(2);
        r.press(device, button);
        r.release(device, button, 4);
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.wave()->vspeed, -10) << device << ":" << button;
        r.p.s.step(3);
        EXPECT_DOUBLE_EQ(r.wave()->vspeed, 10) << device << ":" << button << ": the release rests";
        // Nothing moves the stroke in between: a speed set from outside stays.
        r.wave()->vspeed = 3;
        // A release acts in its own step only. If resting were set again in each step without a
        // hold, the 3 would turn back into 10.
        r.p.s.step(2);
        EXPECT_DOUBLE_EQ(r.wave()->vspeed, 3) << device << ":" << button;
    }
}

// Pointer 0 holds on while pointer 1 lets go, so both rules act in one step. Each starts its own
// segment, hence two more, and the later rule decides the speed.
TEST(WaveStroke, AHoldAndAReleaseInOneStepRestWithTwoSegments) {
    WaveRoom r;
    r.p.s.step(2);
    r.press(0);
    r.press(1);
    r.p.s.step();
    r.release(1);
    const int before = r.segments();
    r.p.s.step();
    EXPECT_DOUBLE_EQ(r.wave()->vspeed, 10) << "the release is asked after the hold, and wins";
    EXPECT_EQ(r.segments(), before + 2);
}

// The stroke is worked out at an input and then kept. The runner's alarm 11 makes it take up the
// new factor and direction, yet the wave keeps 10 and -35 until the press gives the values for
// factor 3 running left: -15 and -215.
TEST(WaveStroke, ANewFactorOrDirectionLeavesTheStrokeUntilTheNextInput) {
    WaveRoom r;
    r.p.s.step(2);
    r.g().velocidad[0] = 3;
    r.g().dimension[0] = 1;
    r.p.runner()->alarm[11] = 1;
    r.p.s.step(2);
    EXPECT_DOUBLE_EQ(r.wave()->vspeed, 10);
    EXPECT_DOUBLE_EQ(r.wave()->image_angle, -35);
    r.press();
    r.p.s.step();
    EXPECT_DOUBLE_EQ(r.wave()->vspeed, -15);
    EXPECT_DOUBLE_EQ(r.wave()->image_angle, -215);
}

// Factor 0 is a listed speed of 0, not an unknown factor, so the vertical speed is set to 0 and
// the height can be compared exactly.
TEST(WaveStroke, AtSpeedFactor0ItHoversWhileTheAngleFollowsTheInput) {
    WaveRoom r({60, 1, 0, 0});
    r.p.s.step(2);
    const double y = r.wave()->y;
    r.press();
    r.p.s.step(3);
    EXPECT_DOUBLE_EQ(r.wave()->y, y);
    EXPECT_DOUBLE_EQ(r.wave()->image_angle, 35);
}

TEST(WaveSize, TheShapeFollowsTheSizeKeepingItsAngleAndTheBeginStepPublishesIt) {
    WaveRoom r;
    r.p.s.step(2);
    auto& wave = static_cast<O_PLAYER_05&>(*r.wave());
    // Only tamano is written. The step itself must bring it to the scale and to teni, and must
    // leave the angle of the resting stroke alone.
    wave.tamano = 0.75;
    r.p.s.step();
    EXPECT_DOUBLE_EQ(r.g().teni[0], 0.75);
    EXPECT_DOUBLE_EQ(wave.image_xscale, 0.75);
    EXPECT_DOUBLE_EQ(wave.image_yscale, 0.75);
    EXPECT_DOUBLE_EQ(wave.image_angle, -35);
    // Unturned, the shape would be 75 px high at this size. Bounds higher than 76 px show that the
    // contact shape is turned along with the picture.
    const Box b = r.w().shape_of(wave).bounds;
    EXPECT_GT(b.bottom - b.top, 75 + 1) << "the shape turns with the angle";
}

// A 50 px element `gap` px beyond the front of the wave's turned shape, at its height,
// on the side it runs to.
Instance* ahead_of_wave(WaveRoom& r, int kind, double gap, double dimension) {
    // The gap is measured from the bounds of the turned shape and not from its centre. An
    // element's x is its left side, so on the left its 50 px of width are taken off as well; y -
    // 25 centres its height on the wave.
    Instance* wave = r.wave();
    const Box b = r.w().shape_of(*wave).bounds;
    const double lift = kind == k::O_PISO_01 ? 1 : 0;   // a floor piece moves itself 1 px up
    const double x = dimension == 0 ? b.right + gap : b.left - gap - 50;
    return r.w().create_instance(kind, x, wave->y - 25 + lift);
}

// The gaps lie on both sides of each reach: 5 and 9 for the 8 px of floor pieces, 9 and 12 for the
// 10 px of blocks. At 9 px a block kills and a floor piece does not, so the two probes must stay
// separate.
TEST(WaveProbes, FloorPiecesAt8AndBlocksAt10KillInAutoRunOnly) {
    struct Case {
        double play_mode, modo, dimension;
        int kind;
        double gap;
        bool dies;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, 0, k::O_PISO_01, 5, true, "a floor piece within 8 px"},
        {1, 1, 0, k::O_PISO_01, 5, true, "in any mode"},
        {1, 2, 0, k::O_PISO_01, 5, true, "in any mode"},
        {1, 0, 0, k::O_PISO_01, 9, false, "a floor piece beyond 8 px"},
        {1, 0, 0, k::OBJ_0_SOLID, 9, true, "a block within 10 px"},
        {1, 0, 0, k::OBJ_0_SOLID, 12, false, "a block beyond 10 px"},
        {1, 0, 1, k::O_PISO_01, 5, true, "running left, a floor piece within 8 px"},
        {1, 0, 1, k::OBJ_0_SOLID, 9, true, "running left, a block within 10 px"},
        {2, 0, 0, k::O_PISO_01, 5, false, "free movement"},
        {2, 0, 0, k::OBJ_0_SOLID, 5, false, "free movement"},
    };
    for (const Case& c : cases) {
        // Standing still: the wave hovers, so the gap stays what it was made.
        WaveRoom r({60, 1, c.dimension, 0});
        r.p.s.step(2);
        r.g().mododejuego = c.play_mode;
        r.g().modo[0] = c.modo;
        ahead_of_wave(r, c.kind, c.gap, c.dimension);
        r.p.s.step();
        EXPECT_EQ(r.wave() == nullptr, c.dies) << c.what;
        EXPECT_EQ(r.w().exists(k::O_MUERTE_01), c.dies) << c.what;
        if (c.dies) {
            EXPECT_EQ(r.segments(), 0) << c.what << ": the trail went with the body";
        }
    }
}

// Destroying the wave does its clearing at once, so the checks follow with no step between. The
// icon is the exception and leaves in its own next step.
TEST(WaveDestruction, TheRunnerRecomputesAndTheFlameTheCubeIconsAndTheTrailGo) {
    WaveRoom r;
    r.p.s.step(3);
    // A wave room need not hold a flame or a cube icon, so both are made here; otherwise their
    // absence afterwards would prove nothing.
    r.w().create_instance(k::O_FLAMITA_XD, 0, 0);
    r.w().create_instance(k::O_CUBE_PRIMARIO, 0, 0);
    r.w().deactivate_kind(k::O_WAVE_LINE);
    ASSERT_GT(r.segments(), 0);
    r.wave()->destroy();
    EXPECT_EQ(r.p.runner()->alarm[11], 1);
    EXPECT_FALSE(r.w().exists(k::O_FLAMITA_XD));
    EXPECT_FALSE(r.w().exists(k::O_CUBE_PRIMARIO));
    EXPECT_EQ(r.segments(), 0) << "those asleep behind the view too";
    EXPECT_TRUE(r.w().exists(k::O_WAVE_PRIMARIO)) << "the icon goes by itself, in its next step";
    r.p.s.step();
    EXPECT_FALSE(r.w().exists(k::O_WAVE_PRIMARIO));
}

}  // namespace
}  // namespace ritmo
