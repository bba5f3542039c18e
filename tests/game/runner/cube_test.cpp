// The cube body: its jump from the jump zone at both rates and under reversed gravity,
// the hold that jumps again at every landing, the spin and the square landing, rise and
// dash, and the frontal probes of auto-run.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/runner/o_player_01.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/level_life.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::standing_y;

TEST(CubeJump, APressOnTheZoneJumpsAtEitherRate) {
    for (auto [fps, jump] : {std::pair{60, -19.0}, {30, -38.0}}) {
        PlayRoom p("", fps);
        p.land();
        p.press_next_step();
        p.s.step();
        EXPECT_DOUBLE_EQ(p.cube()->vspeed, jump) << fps << ": set at the end of the press's step";
        const double y = p.cube()->y;
        p.s.step();
        EXPECT_LT(p.cube()->y, y) << fps << ": and it takes effect in the next step's motion";
    }
}

TEST(CubeJump, UnderReversedGravityTheJumpPointsDown) {
    // A ceiling two cells above the floor: the cube falls up onto it and jumps down from it.
    std::string ceiling;
    for (int x = 0; x < 3000; x += 50) ceiling += "instance OBJ_0_SOLID " + std::to_string(x) + " 150\n";
    PlayRoom p(ceiling);
    p.s.g().gravedad[0] = -1;
    ASSERT_TRUE(p.s.step_until([&] {
        const Instance* c = p.cube();
        return c && real_eq(c->vspeed, 0) && !p.s.world().place_free(*c, c->x, c->y - 3);
    }, 200)) << "standing on the ceiling";
    EXPECT_NEAR(p.cube()->y, 225, 3) << "within the zone's reach of the ceiling";
    p.press_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(p.cube()->vspeed, 19);
}

TEST(CubeJump, AHeldZoneJumpsAgainAtEveryLandingAndNotInTheAir) {
    PlayRoom p;
    p.land();
    p.hold_for(200);
    int jumps = 0, airborne_steps = 0;
    for (int i = 0; i < 190; ++i) {
        p.s.step();
        const Instance* c = p.cube();
        ASSERT_TRUE(c);
        if (real_eq(c->vspeed, -19)) ++jumps;
        else if (c->y < standing_y - 1) ++airborne_steps;
    }
    EXPECT_GE(jumps, 4) << "one jump a landing, about every 28 steps";
    EXPECT_GT(airborne_steps, 100) << "in the air the hold changes nothing";
    p.s.step(40);
    EXPECT_NEAR(p.cube()->y, standing_y, 1) << "let go, it stays down";
}

TEST(CubeJump, ItSpinsInTheAirAndLandsSquare) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        p.hold_for(1);
        p.s.step(2);
        const double spin = fps == 60 ? -7 : -14;
        const double a = p.s.g().xang[0];
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().xang[0], a + spin) << fps << ": clockwise running right";
        p.land();
        const double landed = p.s.g().xang[0];
        EXPECT_DOUBLE_EQ(landed, std::round(landed / 90) * 90) << fps << ": " << landed;
    }
}

TEST(CubeModes, RiseClimbsLessThePullAndDashRunsStraight) {
    PlayRoom p;
    p.land();
    p.press_next_step();
    p.s.step(6);   // well in the air, with the ordinary pull set
    p.s.g().modo[0] = 1;
    double y = p.cube()->y, a = p.s.g().xang[0];
    p.s.step();
    EXPECT_NEAR(p.cube()->y - y, -8.6, 1e-9) << "10 up, less the 1.4 pull the platform still adds";
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], a - 10);

    p.s.g().modo[0] = 2;
    y = p.cube()->y, a = p.s.g().xang[0];
    p.s.step(3);
    EXPECT_DOUBLE_EQ(p.cube()->y, y) << "a dash neither falls nor rises";
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], a - 30);
    EXPECT_DOUBLE_EQ(p.cube()->gravity, 0);

    p.s.g().modo[0] = 1;
    p.press_next_step();
    p.s.step();
    p.release_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().modo[0], 0) << "the release over the zone ends the rise";
}

TEST(CubeModes, RiseOnTheFloorDoesNotLift) {
    PlayRoom p;
    p.land();
    p.s.g().modo[0] = 1;
    p.s.step();
    EXPECT_NEAR(p.cube()->y, standing_y, 1);
    EXPECT_DOUBLE_EQ(p.s.g().modo[0], 0) << "the pull carried it into the floor, whose landing ends the rise";
}

// A floor piece at the cube's height, its near side `gap` px beyond the cube's front.
void floor_piece_ahead(PlayRoom& p, double gap) {
    const Instance* c = p.cube();
    // The piece moves itself 1 px up as it is made.
    p.s.world().create_instance(k::O_PISO_01, c->x + 25 + gap, c->y - 25 + 1);
}

TEST(CubeProbes, FloorPiecesAheadKillInAutoRunOnly) {
    struct Case {
        double play_mode, modo, gap;
        bool dies, in_begin_step;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, 5, true, true, "within 8 px in normal motion: the begin step's probe"},
        {1, 2, 5, true, false, "within 8 px in a dash: only the step's 10 px probe"},
        {1, 0, 9, true, false, "between 8 and 10 px: the step's probe"},
        {1, 0, 12, false, false, "beyond 10 px: neither"},
        {2, 0, 5, false, false, "free movement: no probe kills"},
        {2, 0, 9, false, false, "free movement: no probe kills"},
    };
    for (const Case& c : cases) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        p.land();
        p.s.g().mododejuego = c.play_mode;
        p.s.g().modo[0] = c.modo;
        floor_piece_ahead(p, c.gap);
        // The step writes the size before its probe: a death in the begin step leaves it.
        p.s.g().teni[0] = 0.75;
        if (c.modo == 2) p.cube()->gravity = 0;
        p.s.step();
        EXPECT_EQ(p.cube() == nullptr, c.dies) << c.what;
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), c.dies) << c.what;
        if (c.dies) {
            EXPECT_EQ(real_eq(p.s.g().teni[0], 0.75), c.in_begin_step) << c.what;
        }
    }
}

TEST(CubeProbes, ABlockJustAheadOfALandingIsAWallInAutoRunOnly) {
    for (double play_mode : {1.0, 2.0}) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        p.land();
        p.s.g().mododejuego = play_mode;
        const Instance* c = p.cube();
        p.s.world().create_instance(k::OBJ_0_SOLID, c->x + 25 + 8, c->y - 25);
        p.s.step(2);
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), play_mode == 1) << play_mode;
    }
}

TEST(CubeSnap, TheStandingCubeLeavesWhatNoWindowHolds) {
    struct Case {
        double before, after;
    };
    const Case cases[] = {{-30, 0}, {-100, -90}, {-260, -270}, {-300, -270}, {-170, -180}, {-317, 0}, {60, 60}, {-675, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(cube_standing_snap(c.before), c.after) << c.before;
    for (double bound : {-316.0, -315.0, -226.0, -225.0, -136.0, -135.0, -46.0, -45.0, 46.0, 300.0})
        EXPECT_DOUBLE_EQ(cube_standing_snap(bound), bound) << bound;
}

TEST(CubeSnap, LandingAndStandingSettleOnQuarterTurns) {
    struct Case {
        double dimension, gravity, before, after;
    };
    // Standing, each step takes the step's snap and then, as the pull meets the floor
    // again, the landing's: together they settle within two steps.
    const Case cases[] = {
        {0, 1, -100, -90}, {0, 1, -30, 0}, {1, 1, 100, -270}, {1, 1, 60, -270}, {1, 1, 30, 0},
    };
    for (const Case& c : cases) {
        PlayRoom p;
        p.land();
        p.s.g().dimension[0] = c.dimension;
        p.s.g().xang[0] = c.before;
        p.s.step(3);
        EXPECT_DOUBLE_EQ(p.s.g().xang[0], c.after) << c.before << " running " << (c.dimension ? "left" : "right");
    }
}

}  // namespace
}  // namespace ritmo
