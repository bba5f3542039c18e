// The legacy cube's frame and motion: one set of constants at both rates, the jump it
// reads from the pointer itself, its probes in either play mode, its look below under
// either gravity (on a ceiling and on a floor under reversed gravity), rise and dash, its
// own landing on floor pieces, the practice checkpoint, leaving the room, the mirror,
// its portal and icon, and the runner taking its height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/runner/o_player_08.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/old_cube.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/old_cube.h"
#include "game/state/vehicles.h"
#include "tests/game/contacts/element_support.h"
#include "tests/game/runner/legacy_cube_room.h"

namespace ritmo {
namespace {

using testing::legacy_cube;
using testing::legacy_in_the_air;
using testing::legacy_of;
using testing::legacy_standing;
using testing::PlayRoom;
using testing::standing_y;

// A row of floor pieces along the room with its top at `top` (a piece moves itself 1 px
// up as it is made).
std::string floor_pieces(double top) {
    std::string out;
    for (int x = 0; x < 3000; x += 50) out += "instance O_PISO_01 " + std::to_string(x) + " " + std::to_string(top + 1) + "\n";
    return out;
}

TEST(LegacyCubeMotion, ItJumpsPullsAndSpinsTheSameAtBothRates) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        PlayRoom p("", fps);
        O_PLAYER_08& b = legacy_standing(p);
        p.hold_for(1);
        p.s.step();
        EXPECT_DOUBLE_EQ(b.vspeed, -19) << "the jump, in the end step of the held step";
        const double y = b.y;
        p.s.step();
        EXPECT_NEAR(b.y - y, -19 + 1.4, 1e-9) << "under the pull its fall left";
        // In the air from this step's start on.
        const double a = p.s.g().xang[0];
        p.s.step();
        EXPECT_DOUBLE_EQ(b.gravity, 1.4);
        EXPECT_DOUBLE_EQ(p.s.g().xang[0], a - 7) << "clockwise running right";
    }
}

TEST(LegacyCubeMotion, AHeldPointerJumpsAgainAtEveryLandingAndNotInTheAir) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_standing(p);
    p.hold_for(200);
    int jumps = 0, airborne = 0;
    for (int i = 0; i < 190; ++i) {
        p.s.step();
        ASSERT_EQ(legacy_of(p), &b);
        if (real_eq(b.vspeed, -19)) ++jumps;
        else if (b.y < standing_y - 4) ++airborne;
    }
    EXPECT_GE(jumps, 5) << "one a landing, about every 28 steps";
    EXPECT_GT(airborne, 100);
    p.s.step(40);
    EXPECT_NEAR(b.y, standing_y, 1) << "let go, it stays down";
}

TEST(LegacyCubeMotion, ReleasingThePointerAnywhereEndsARiseOrADash) {
    for (double mode : {1.0, 2.0}) {
        PlayRoom p;
        legacy_in_the_air(p);
        p.s.g().modo[0] = mode;
        p.hold_for(1);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().modo[0], mode) << "held";
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().modo[0], 0) << "released, " << mode;
    }
}

TEST(LegacyCubeMotion, RiseAndDashAreTheSameAtBothRates) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        PlayRoom p("", fps);
        O_PLAYER_08& b = legacy_in_the_air(p);
        Globals& g = p.s.g();
        g.modo[0] = 1;
        double y = b.y, a = g.xang[0];
        p.s.step();
        EXPECT_NEAR(b.y - y, -10 + 1.4, 1e-9) << "10 up, less the pull still in force";
        EXPECT_DOUBLE_EQ(g.xang[0], a - 10);
        g.modo[0] = 2;
        y = b.y, a = g.xang[0];
        p.s.step(3);
        EXPECT_DOUBLE_EQ(b.y, y) << "a dash neither falls nor rises";
        EXPECT_DOUBLE_EQ(g.xang[0], a - 30);
        EXPECT_DOUBLE_EQ(b.gravity, 0);
    }
}

TEST(LegacyCubeMotion, UnderReversedGravityTheRiseGoesDownWhileNothingIsBelow) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_in_the_air(p, -1);
    Globals& g = p.s.g();
    g.modo[0] = 1;
    const double a = g.xang[0];
    p.s.step();
    EXPECT_DOUBLE_EQ(b.vspeed, 10 - 1.4) << "10 down, less the upward pull";
    EXPECT_DOUBLE_EQ(g.xang[0], a + 10);
    // Standing on the floor under normal gravity, a rise does not lift, and the speed it
    // had is kept rather than put to 0.
    PlayRoom q;
    O_PLAYER_08& c = legacy_standing(q);
    q.s.g().modo[0] = 1;
    q.s.step();
    EXPECT_NEAR(c.y, standing_y, 1);
    EXPECT_DOUBLE_EQ(q.s.g().modo[0], 0) << "the pull carried it into the floor, whose landing ends the rise";
}

// A floor piece at the body's height, its near side `gap` px beyond the body's front.
void floor_piece_ahead(PlayRoom& p, const Instance& b, double gap) {
    p.s.world().create_instance(k::O_PISO_01, b.x + 25 + gap, b.y - 25 + 1);
}

TEST(LegacyCubeProbes, FloorPiecesAheadKillInEitherPlayMode) {
    struct Case {
        double play_mode, modo, gap;
        bool dies, in_begin_step;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, 5, true, true, "within 8 px in normal motion: the begin step's probe"},
        {2, 0, 5, true, true, "the same in free movement"},
        {1, 2, 5, true, false, "within 8 px in a dash: only the step's 10 px probe"},
        {2, 0, 9, true, false, "between 8 and 10 px: the step's probe, in free movement too"},
        {1, 0, 12, false, false, "beyond 10 px: neither"},
        {2, 2, 12, false, false, "beyond 10 px: neither"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayRoom p;
        O_PLAYER_08& b = legacy_standing(p);
        p.s.g().mododejuego = c.play_mode;
        p.s.g().modo[0] = c.modo;
        if (c.modo == 2) b.gravity = 0;
        floor_piece_ahead(p, b, c.gap);
        // The step publishes the size before its probe: a death in the begin step leaves it.
        p.s.g().teni[0] = 0.75;
        p.s.step();
        EXPECT_EQ(legacy_of(p) == nullptr, c.dies);
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), c.dies);
        if (c.dies) {
            EXPECT_EQ(real_eq(p.s.g().teni[0], 0.75), c.in_begin_step);
        }
    }
}

TEST(LegacyCubeGravity, OnACeilingUnderReversedGravityItCountsAsInTheAirAndSquaresUpEveryStep) {
    // A ceiling of floor pieces whose underside is at 200.
    PlayRoom p(floor_pieces(150));
    O_PLAYER_08& b = legacy_cube(p, 300);
    Globals& g = p.s.g();
    g.gravedad[0] = -1;
    World& w = p.s.world();
    ASSERT_TRUE(p.s.step_until([&] { return real_eq(b.vspeed, 0) && !w.place_free(b, b.x, b.y - 1); }, 100))
        << "it rose against the ceiling";
    const double y = b.y;
    EXPECT_NEAR(y, 225, 1) << "under the ceiling";
    // Square to begin with: its spin on the way up left it on another quarter turn.
    g.xang[0] = 0;
    for (int i = 0; i < 5; ++i) {
        b.gravity = 0;
        p.s.step();
        EXPECT_DOUBLE_EQ(b.gravity, 1.4) << "free below, it set the pull again";
        EXPECT_DOUBLE_EQ(b.gravity_direction, 90) << "toward the ceiling";
        EXPECT_DOUBLE_EQ(g.xang[0], 0) << "turned 7, and the ceiling's landing took it back";
        EXPECT_DOUBLE_EQ(b.y, y);
        EXPECT_DOUBLE_EQ(g.modo[1], 1);
    }
}

TEST(LegacyCubeGravity, OnAFloorUnderReversedGravityItStaysAndCannotJump) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_standing(p);
    p.s.g().gravedad[0] = -1;
    p.s.g().xang[0] = -100;
    p.hold_for(20);
    for (int i = 0; i < 20; ++i) {
        p.s.step();
        ASSERT_EQ(legacy_of(p), &b);
        EXPECT_NEAR(b.y, standing_y, 1) << "it keeps its downward pull, at step " << i;
        EXPECT_DOUBLE_EQ(b.vspeed, 0) << "the jump looks for ground 3 px above it";
    }
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], -90) << "standing, it squares up";
}

TEST(LegacyCubeLanding, OnFloorPiecesTheNormalGravitySnapUnderEitherGravity) {
    struct Case {
        double gravedad, at_landing, after;
    };
    // The angle the landing meets: below -316 is 0 by its own snap (the parent's floor
    // piece rule would take a turn off), and reversed gravity snaps as normal.
    const Case cases[] = {{1, -330, 0}, {1, -100, -90}, {1, 400, 0}, {-1, 100, -260}, {-1, -100, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gravedad) + " " + std::to_string(c.at_landing));
        // A floor of pieces at 400, and a ceiling of them under reversed gravity.
        // Under reversed gravity the blocks' floor stays, for the cube to stand on first.
        PlayRoom p(floor_pieces(c.gravedad == 1 ? 400 : 150), 0, c.gravedad == -1);
        O_PLAYER_08& b = legacy_cube(p, 300);
        Globals& g = p.s.g();
        g.gravedad[0] = c.gravedad;
        p.s.step();
        ASSERT_TRUE(p.s.step_until([&] { return std::abs(b.vspeed) > 10; }, 100)) << "falling toward it";
        g.modo[1] = 0;
        // The airborne step turns the angle by 7 before the landing meets it.
        const double turn = c.gravedad == 1 ? -7 : 7;
        for (int i = 0; i < 100 && !real_eq(g.modo[1], 1); ++i) {
            g.xang[0] = c.at_landing - turn;
            p.s.step();
        }
        ASSERT_DOUBLE_EQ(g.modo[1], 1) << "it landed";
        EXPECT_DOUBLE_EQ(g.xang[0], c.after);
        EXPECT_DOUBLE_EQ(b.vspeed, 0);
    }
}

TEST(LegacyCubeLanding, ItsContactMovesAreTwoAndFivePixelsAtBothRates) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        PlayRoom p(floor_pieces(400), fps, false);
        O_PLAYER_08& b = legacy_cube(p, 200);
        p.s.step();
        // 10 px over the floor, falling fast enough to reach it in this step.
        b.y = 400 - 25 - 10;
        b.vspeed = 20;
        p.s.step();
        EXPECT_DOUBLE_EQ(b.vspeed, 0);
        EXPECT_NEAR(400 - (b.y + 25), 3, 1e-9) << "2 down, then 5 along, of the 10";
    }
}

TEST(LegacyCubeCheckpoint, APracticeCheckpointActsOnlyInPractice) {
    for (double practice : {0.0, 1.0}) {
        SCOPED_TRACE(practice);
        PlayRoom p;
        O_PLAYER_08& b = legacy_in_the_air(p);
        World& w = p.s.world();
        p.s.g().practixd[0] = practice;
        Instance& cp = testing::place_on_body(w, k::OBJ_254_PRACTICE_CHECKPOINT, b);
        const double cx = cp.x, cy = cp.y;
        p.s.step();
        const bool on = practice == 1;
        EXPECT_EQ(w.exists(k::OBJ_254_PRACTICE_CHECKPOINT), !on);
        EXPECT_EQ(w.has_state("practica"), on);
        ASSERT_EQ(w.count(k::O_BANDERITA_XD), on ? 1 : 0);
        if (on) {
            EXPECT_DOUBLE_EQ(w.first(k::O_BANDERITA_XD)->x, cx);
            EXPECT_DOUBLE_EQ(w.first(k::O_BANDERITA_XD)->y, cy);
        }
    }
}

TEST(LegacyCubeRoom, LeavingTheRoomCompletesTheLevelWhereItLeft) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_in_the_air(p, -1);
    World& w = p.s.world();
    b.y = -60;
    const double x = b.x;
    p.s.step();
    EXPECT_EQ(legacy_of(p), nullptr);
    ASSERT_EQ(w.count(k::O_GG), 1);
    EXPECT_DOUBLE_EQ(w.first(k::O_GG)->x, x);
    EXPECT_LT(w.first(k::O_GG)->y, 0) << "at its own place, not the view's corner";
}

TEST(LegacyCubeRoom, TheMirrorTurnsBySixHundredthsAFrame) {
    PlayRoom p;
    legacy_in_the_air(p);
    Globals& g = p.s.g();
    g.flip = 1;
    g.xxx = 1;
    struct Case {
        int frames;
        double factor;
    };
    int done = 0;
    for (auto [frames, factor] : {Case{16, 0.04}, {17, -0.02}, {34, -1.04}, {40, -1.04}}) {
        p.s.step(frames - done);
        done = frames;
        EXPECT_NEAR(g.xxx, factor, 1e-9) << frames;
        EXPECT_NEAR(p.s.world().room().view.projection_xscale, factor, 1e-9) << "the picture is drawn at it";
    }
    g.flip = 0;
    p.s.step(33);
    EXPECT_LT(g.xxx, 1);
    p.s.step();
    EXPECT_NEAR(g.xxx, 1, 1e-9) << "back in 34 frames";
}

TEST(LegacyCubeFrame, ItsCreationReplacesEveryIconByTheCubesAndMakesNoRay) {
    PlayRoom p;
    p.land();
    p.stop_runner();
    World& w = p.s.world();
    w.create_instance(k::O_NAVE_PRIMARIO, 0, 0);
    p.s.g().xang[0] = 45;
    const int rays = w.count(k::O_RAYITO_XD);
    Instance& b = p.become(k::O_PLAYER_08, p.runner()->x + 7, 200);
    EXPECT_EQ(w.count(k::O_NAVE_PRIMARIO), 0);
    ASSERT_EQ(w.count(k::O_CUBE_PRIMARIO), 1);
    EXPECT_EQ(w.count(k::O_RAYITO_XD), rays);
    EXPECT_DOUBLE_EQ(b.x, p.runner()->x + 7) << "x is not moved";
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0);
    EXPECT_DOUBLE_EQ(b.image_xscale, 0.45);
    p.s.step();
    EXPECT_DOUBLE_EQ(b.x, p.runner()->x) << "then it takes the icon's x";
    EXPECT_DOUBLE_EQ(b.image_xscale, 0.5) << "the running ladder";
}

TEST(LegacyCubeFrame, ItsDeathReTimesTheRunnerAndRemovesTheIconAndTheFlame) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_in_the_air(p);
    World& w = p.s.world();
    p.s.g().particulitas[0] = 1;
    w.create_instance(k::O_FLAMITA_XD, b.x, b.y);
    ASSERT_EQ(w.count(k::O_FLAMITA_XD), 1);
    testing::place_on_body(w, k::OBJ_37_HAZARD, b);
    p.s.step();
    EXPECT_EQ(legacy_of(p), nullptr);
    EXPECT_EQ(w.count(k::O_MUERTE_01), 1);
    EXPECT_EQ(p.runner()->alarm[11], 1);
    EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 0);
    EXPECT_EQ(w.count(k::O_FLAMITA_XD), 0);
}

TEST(LegacyCubeFrame, TheCubeIconShowsItsHeightThroughTheRunner) {
    PlayRoom p;
    O_PLAYER_08& b = legacy_standing(p);
    World& w = p.s.world();
    const double standing_icon = w.first(k::O_CUBE_PRIMARIO)->y;
    p.hold_for(1);
    double highest = standing_icon;
    for (int i = 0; i < 40; ++i) {
        p.s.step();
        ASSERT_EQ(w.count(k::O_CUBE_PRIMARIO), 1) << i;
        const Instance* icon = w.first(k::O_CUBE_PRIMARIO);
        highest = std::min(highest, static_cast<double>(icon->y));
        // The runner took the body's height in its step, before this step's motion.
        EXPECT_NEAR(p.runner()->y, b.y, 20) << i;
        EXPECT_DOUBLE_EQ(icon->y, p.runner()->y) << i;
    }
    EXPECT_LT(highest, standing_icon - 100) << "the icon rose with the jump";
    EXPECT_NEAR(w.first(k::O_CUBE_PRIMARIO)->y, standing_icon, 1) << "and came down with it";
}

TEST(LegacyCubePortal, ItsPortalMakesItByTheParentsRuleAndItKeepsTheIcon) {
    PlayRoom p;
    p.land();
    p.stop_runner();
    World& w = p.s.world();
    Instance* cube = p.cube();
    // The portal's centre a little above the cube: the new body is made 25 px toward it.
    Instance& portal = testing::place_centred(w, k::OBJ_OLD_CUBE_PORTAL, cube->x, cube->y - 40);
    const double y = cube->y;
    p.s.step();
    O_PLAYER_08* b = legacy_of(p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p.cube(), nullptr);
    EXPECT_DOUBLE_EQ(b->y, y - 25);
    EXPECT_EQ(portal.alarm[0], 30);
    EXPECT_EQ(portal.sprite_index, spr::S_PORTAL_CUBO_VIEJO);
    // Still on the portal, it is made again in every step of contact, its icon kept.
    for (int i = 0; i < 3; ++i) {
        p.s.step();
        ASSERT_EQ(w.count(k::O_PLAYER_08), 1);
        EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 1) << i;
    }
    EXPECT_EQ(vehicle_row(Vehicle::legacy_cube).portal, k::OBJ_OLD_CUBE_PORTAL);
}

}  // namespace
}  // namespace ritmo
