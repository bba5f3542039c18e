// Steering the beat player through the input layer: the joystick's sectors and dead zone,
// its release by any pointer, the cube's runs from the sectors and the keys, the cube's
// fall, spin, landing and jump, and the velocity a mode change carries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/beatgame/controls.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sprites/beatgame.h"
#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;
using testing::ScriptedStage;

constexpr double joy_x = 260, joy_y = 820;   // where the joystick stands

std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// The one sector engaged, or -1 for none; -2 for more than one.
int engaged(BeatRun& r) {
    int found = -1;
    for (int kind : beat_sector_kinds)
        if (real_eq(static_cast<BeatSector*>(r.s.first(kind))->ok, 1)) found = found == -1 ? kind : -2;
    return found;
}

// The touch layout's room with nothing in it, the free player standing at its centre.
struct QuietTouchField {
    ScriptedStage st{testing::cue_fixture("quiet"), 1, /*mobile=*/true};
    BeatRun& r = st.r;
    QuietTouchField() { EXPECT_TRUE(r.to_frame(2)); }
};

// The free player steered by a finger held on the joystick at an offset from its centre:
// the sector it engages and the player's move in the step after.
TEST(BeatJoystick, AHeldFingerEngagesItsSectorAndTheNextStepMovesThePlayer) {
    const double d = 10 / std::sqrt(2.0);
    struct Case {
        double dx, dy;
        int sector;
        double move_x, move_y;
    };
    const Case cases[] = {
        {60, -5, k::O_DERECHA, 10, 0},       {40, -40, k::O_ARRIDER, d, -d},   {-5, -60, k::O_ARRIBA, 0, -10},
        {-40, -40, k::O_ARRIZQ, -d, -d},     {-60, 5, k::O_IZQUIERDA, -10, 0}, {-40, 40, k::O_ABAIZQ, -d, d},
        {5, 60, k::O_ABAJO, 0, 10},          {40, 40, k::O_ABADER, d, d},      {60, 0, -1, 0, 0},   // exactly 0
        {30, -1, k::O_DERECHA, 10, 0},       {29, -1, -1, 0, 0},                                   // the dead zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        QuietTouchField f;
        BeatRun& r = f.r;
        r.script_from_now({{1, "press 0 " + at(joy_x + c.dx, joy_y + c.dy)}});
        r.s.step(1);
        const Instance* joy = r.s.first(k::j);
        EXPECT_DOUBLE_EQ(joy->image_index, 1);
        EXPECT_NEAR(static_cast<const j*>(joy)->dis, std::hypot(c.dx, c.dy), 1e-9);
        EXPECT_EQ(engaged(r), c.sector);
        const double x = r.player()->x, y = r.player()->y;
        r.s.step(1);
        EXPECT_NEAR(r.player()->x - x, c.move_x, 1e-9);
        EXPECT_NEAR(r.player()->y - y, c.move_y, 1e-9);
    }
}

TEST(BeatJoystick, SlidingBackIntoTheDeadZoneKeepsTheSectorTillTheRelease) {
    QuietTouchField f;
    BeatRun& r = f.r;
    r.script_from_now({{1, "press 0 " + at(joy_x + 60, joy_y - 5)},
                       {4, "hold 0 " + at(joy_x + 5, joy_y)},
                       {10, "release 0 " + at(joy_x + 5, joy_y)}});
    r.s.step(4);
    ASSERT_EQ(engaged(r), k::O_DERECHA);
    for (int i = 0; i < 5; ++i) {
        const double x = r.player()->x;
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.player()->x, x + 10) << i;
        EXPECT_EQ(engaged(r), k::O_DERECHA) << i;
        EXPECT_DOUBLE_EQ(r.g().dir, 0) << i;
    }
    r.s.step(1);   // the release
    EXPECT_EQ(engaged(r), -1);
    EXPECT_DOUBLE_EQ(r.s.first(k::j)->image_index, 0);
    EXPECT_DOUBLE_EQ(r.player()->speed, 0);
    EXPECT_DOUBLE_EQ(r.player()->image_angle, 0);
    EXPECT_DOUBLE_EQ(r.player()->efecto, 4) << "the wobble";
    const double x = r.player()->x;
    r.s.step(5);
    EXPECT_DOUBLE_EQ(r.player()->x, x);
}

// The joystick follows pointer 0; another finger lifted anywhere ends the steering for
// one step, and the finger still on the joystick takes it up again.
TEST(BeatJoystick, AnyFingerLiftedEndsTheSteeringForOneStep) {
    QuietTouchField f;
    BeatRun& r = f.r;
    r.script_from_now({{1, "press 0 " + at(joy_x + 5, joy_y - 60)},
                       {8, "press 1 1600 560"},
                       {10, "release 1 1600 560"}});
    r.s.step(7);
    ASSERT_EQ(engaged(r), k::O_ARRIBA);
    double y = r.player()->y;
    r.s.step(1);   // the second finger dashes, and the step's motion goes on up
    EXPECT_DOUBLE_EQ(r.player()->y, y - 130 - 10);
    EXPECT_EQ(engaged(r), k::O_ARRIBA) << "pointer 0 still steers, up";
    r.s.step(1);
    y = r.player()->y;
    r.s.step(1);   // the second finger lifted
    EXPECT_DOUBLE_EQ(r.player()->y, y) << "stopped for this step";
    EXPECT_EQ(engaged(r), k::O_ARRIBA) << "taken up again in the same step";
    r.s.step(1);
    EXPECT_DOUBLE_EQ(r.player()->y, y - 10);
}

TEST(BeatJoystick, AFingerThatSlidOffLetsGoWhenLifted) {
    QuietTouchField f;
    BeatRun& r = f.r;
    r.script_from_now({{1, "press 0 " + at(joy_x + 5, joy_y - 60)},
                       {3, "hold 0 700 300"},
                       {6, "release 0 700 300"}});
    r.s.step(5);
    EXPECT_EQ(engaged(r), k::O_ARRIBA) << "off the joystick, the sector stays";
    const double y = r.player()->y;
    r.s.step(1);
    EXPECT_EQ(engaged(r), -1);
    EXPECT_DOUBLE_EQ(r.s.first(k::j)->image_index, 0);
    r.s.step(3);
    EXPECT_DOUBLE_EQ(r.player()->y, y);
}

// Against the left edge the up-left sector's bound fails and the player stops: the
// joystick does not slide it along the edge as the keys do.
TEST(BeatJoystick, ASectorWhoseBoundFailsStopsThePlayer) {
    QuietTouchField f;
    BeatRun& r = f.r;
    r.player()->x = 40;
    r.script_from_now({{1, "press 0 " + at(joy_x - 40, joy_y - 40)}, {6, "hold 0 " + at(joy_x + 5, joy_y - 60)}});
    r.s.step(5);
    EXPECT_EQ(engaged(r), k::O_ARRIZQ);
    EXPECT_DOUBLE_EQ(r.player()->x, 40);
    EXPECT_DOUBLE_EQ(r.player()->y, 540);
    r.s.step(3);
    EXPECT_DOUBLE_EQ(r.player()->x, 40);
    EXPECT_LT(r.player()->y, 540) << "straight up is free";
}

// The standing cube on the floor slab of the fixture.
struct StandingCube {
    ScriptedStage st;
    BeatRun& r;
    explicit StandingCube(bool mobile = false) : st(testing::cue_fixture("cube_on_slab"), 1, mobile), r(st.r) {
        EXPECT_TRUE(r.to_frame(60));
        EXPECT_NEAR(r.player()->y, 660, 1) << "on the slab from y 700";
    }
};

TEST(BeatJoystick, InCubeModeTheSideSectorsRunAndUpAndDownKeepTheRun) {
    StandingCube c(/*mobile=*/true);
    BeatRun& r = c.r;
    r.script_from_now({{1, "press 0 " + at(joy_x + 60, joy_y - 5)},
                       {3, "hold 0 " + at(joy_x + 5, joy_y - 60)},
                       {5, "hold 0 " + at(joy_x - 40, joy_y + 40)},
                       {7, "hold 0 " + at(joy_x + 5, joy_y + 60)},
                       {9, "release 0 " + at(joy_x + 5, joy_y + 60)}});
    const std::vector<double> runs = {10, 10, 10, 10, -10, -10, -10, -10, 0, 0};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.player()->hspeed, runs[i]) << "step " << i + 1;
    }
    const Instance* puff = r.w().nth(k::O_PARTICULA, r.w().count(k::O_PARTICULA) - 1);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->image_blend, make_colour_rgb(255, 255, 0)) << "a cube's puff is yellow";
}

// Desktop: the cube's run is set at the end of the step, A after D, so A wins.
TEST(BeatCube, TheKeysSetTheRunAtTheEndOfTheStep) {
    struct Case {
        std::vector<const char*> keys;
        double x, factor, hspeed;
    };
    const Case cases[] = {
        {{"d"}, 960, 1, 10},    {{"a"}, 960, 1, -10}, {{"a", "d"}, 960, 1, -10}, {{"d"}, 960, 1.5, 15},
        {{"d"}, 1875, 1, 0},    {{"a"}, 45, 1, 0},    {{"a", "d"}, 45, 1, 0},     {{"w"}, 960, 1, 0},
        {{"s"}, 960, 1, 0},     {{}, 960, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " keys at " + std::to_string(c.x));
        StandingCube cube;
        BeatRun& r = cube.r;
        r.g().velocidad[0] = c.factor;
        r.player()->x = c.x;
        std::vector<std::pair<int, std::string>> lines;
        for (const char* key : c.keys) lines.push_back({1, std::string("key_press ") + key});
        r.script_from_now(lines);
        const double x = r.player()->x;
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.player()->hspeed, c.hspeed);
        EXPECT_DOUBLE_EQ(r.player()->x, x) << "set after this step's motion";
        // On the slab the landing puts the cube back every step and lets it on by at most
        // 5 px, so the run shows as its side, not its length.
        r.s.step(1);
        const double moved = r.player()->x - x;
        EXPECT_EQ(moved > 0, c.hspeed > 0) << moved;
        EXPECT_EQ(moved < 0, c.hspeed < 0) << moved;
        EXPECT_LE(std::abs(moved), 5) << moved;
        EXPECT_NEAR(r.player()->y, 660, 1) << "W and S do not jump";
    }
}

// Falling onto the slab: gravity 1.4 down, 7 degrees of spin a step, the picture turned by
// the angle of the step before, and a quarter turn once it stands.
TEST(BeatCube, ItFallsSpinningAndStandsSquareOnTheSlab) {
    ScriptedStage st(testing::cue_fixture("cube_on_slab"));
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(10));
    double angle = r.g().xang[0];
    ASSERT_TRUE(r.to_frame(11));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const O_PLAYER_01_new* p = r.player();
        EXPECT_EQ(p->sprite_index, spr::S_CAPAZ_PLAYER_01);
        EXPECT_DOUBLE_EQ(p->image_xscale, 1);
        EXPECT_DOUBLE_EQ(p->image_yscale, 1);
        EXPECT_DOUBLE_EQ(p->gravity, 1.4);
        EXPECT_DOUBLE_EQ(p->gravity_direction, 270);
        EXPECT_NEAR(p->vspeed, 1.4 * (i + 1), 1e-9);
        EXPECT_DOUBLE_EQ(p->image_angle, angle);
        EXPECT_DOUBLE_EQ(r.g().xang[0], angle - 7);
        angle = r.g().xang[0];
        r.s.step(1);
    }
    ASSERT_TRUE(r.to_frame(60));
    const double standing = r.g().xang[0];
    EXPECT_DOUBLE_EQ(std::fmod(standing, 90), 0) << standing;
    for (int i = 0; i < 20; ++i) {
        r.s.step(1);
        EXPECT_NEAR(r.player()->y, 660, 1);
        EXPECT_DOUBLE_EQ(r.player()->vspeed, 0);
        EXPECT_DOUBLE_EQ(r.player()->gravity, 1.4) << "gravity stays on while it stands";
        EXPECT_DOUBLE_EQ(r.g().xang[0], standing);
    }
}

TEST(BeatCube, RunningLeftSpinsTheOtherWay) {
    ScriptedStage st(testing::cue_fixture("cube_on_slab"));
    BeatRun& r = st.r;
    ASSERT_TRUE(r.to_frame(11));
    r.script_from_now({{1, "key_press a"}});
    r.s.step(1);
    const double angle = r.g().xang[0];
    EXPECT_DOUBLE_EQ(r.player()->hspeed, -10);
    for (int i = 1; i <= 3; ++i) {
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.g().xang[0], angle + 7 * i);
    }
}

// The angle past a whole turn either way goes back to 0 once the picture has taken it.
TEST(BeatCube, ItsAnglePastAWholeTurnWrapsToNought) {
    struct Case {
        double angle, after;
    };
    for (auto [angle, after] : {Case{370, -7}, {-370, -7}, {360, 353}, {-360, -367}, {361, -7}}) {
        ScriptedStage st(testing::cue_fixture("cube_on_slab"));
        BeatRun& r = st.r;
        ASSERT_TRUE(r.to_frame(12));
        r.g().xang[0] = angle;
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.player()->image_angle, angle) << angle;
        EXPECT_DOUBLE_EQ(r.g().xang[0], after) << angle;
    }
}

// The action button held jumps only within 3 px of the floor side: -19 under normal
// gravity, 19 under reversed (the step's motion then adds the gravity of 1.4).
TEST(BeatCube, TheHeldButtonJumpsOnlyNextToTheFloorSide) {
    struct Case {
        double gravity, y;
        bool jumps;
    };
    const Case cases[] = {{1, 660, true},  {1, 658, true},  {1, 655, false}, {1, 540, false},
                          {-1, 420, true}, {-1, 422, true}, {-1, 425, false}, {-1, 540, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gravity) + " at y " + std::to_string(c.y));
        StandingCube cube;
        BeatRun& r = cube.r;
        if (c.gravity < 0) {   // under the ceiling slab, settled there
            r.w().destroy_all(k::O_BLOCK_01);
            r.w().create_instance(k::O_BLOCK_01, 0, 0);
            r.g().gravedad[0] = -1;
            r.s.step(40);
            ASSERT_NEAR(r.player()->y, 420, 1);
        }
        r.player()->y = c.y;
        r.player()->vspeed = 0;
        r.script_from_now({{1, "press 0 990 560"}});
        r.s.step(1);
        const double fall = 1.4 * c.gravity;
        if (c.jumps)
            EXPECT_DOUBLE_EQ(r.player()->vspeed, -19 * c.gravity + fall);
        else
            EXPECT_DOUBLE_EQ(r.player()->vspeed, fall);
    }
}

// With no slab the cube falls onto the floor under the room and stands there partly inside
// it; under reversed gravity nothing holds it and it rises out of the room.
TEST(BeatCube, WithNoSlabItStandsOnTheRoomsEdgeOrRisesOut) {
    for (double gravity : {1.0, -1.0}) {
        ScriptedStage st(testing::cue_fixture("cube_on_slab"));
        BeatRun& r = st.r;
        ASSERT_TRUE(r.to_frame(12));
        r.w().destroy_all(k::O_BLOCK_01);
        r.g().gravedad[0] = gravity;
        r.s.step(120);
        if (gravity > 0) {
            ASSERT_NE(r.player(), nullptr);
            EXPECT_NEAR(r.player()->y, 1060, 1);
            EXPECT_DOUBLE_EQ(r.player()->vida, 5);
        } else {
            EXPECT_EQ(r.player(), nullptr);
            EXPECT_TRUE(r.w().exists(k::O_MUERTE));
        }
    }
}

// Mode changes reach the player at its next step, and its velocity carries over till the
// new mode's rules set it: a shape steered up keeps rising as a cube, now under gravity;
// a cube turned free loses its gravity and the key test stops it.
TEST(BeatCube, AModeChangeCarriesTheVelocity) {
    {
        QuietTouchField f;
        BeatRun& r = f.r;
        r.script_from_now({{1, "press 0 " + at(joy_x + 5, joy_y - 60)}});
        r.s.step(3);
        ASSERT_DOUBLE_EQ(r.player()->vspeed, -10);
        r.g().player = 1;
        const double y = r.player()->y;
        r.s.step(1);
        EXPECT_NEAR(r.player()->vspeed, -10 + 1.4, 1e-9);
        EXPECT_NEAR(r.player()->y, y - 8.6, 1e-9);
        EXPECT_DOUBLE_EQ(r.player()->hspeed, 0) << "the up sector sets no run";
    }
    {
        ScriptedStage st(testing::cue_fixture("cube_on_slab"));
        BeatRun& r = st.r;
        ASSERT_TRUE(r.to_frame(15));
        ASSERT_GT(r.player()->vspeed, 0);
        r.g().player = 0;
        const double y = r.player()->y;
        r.s.step(1);
        EXPECT_DOUBLE_EQ(r.player()->gravity, 0);
        EXPECT_DOUBLE_EQ(r.player()->speed, 0);
        EXPECT_DOUBLE_EQ(r.player()->y, y);
        EXPECT_EQ(r.player()->sprite_index, spr::S_CAPAZ_PLAYER);
    }
}

}  // namespace
}  // namespace ritmo
