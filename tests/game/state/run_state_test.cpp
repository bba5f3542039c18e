// The words over the run state: the rate pairs, the gravity sign, editing, testing and
// pausing, the vehicle in play, and the one reset every room of play starts from.
#include "game/state/run_state.h"

#include <gtest/gtest.h>

#include "game/state/assets.h"
#include "game/state/levels.h"
#include "game/state/vehicles.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

TEST(RunState, RatePairsPickTheFormOfThePlayRate) {
    struct Case { double fps; double expect; };
    for (auto [fps, expect] : {Case{60, -19}, {30, -38}, {30.000001, -38}, {0, -19}, {29, -19}, {120, -19}}) {
        Globals g;
        g.sistemafps = fps;
        EXPECT_EQ(at_rate(g, -19, -38), expect) << fps;
        EXPECT_EQ(at_rate_fps(fps, -19, -38), expect) << fps;
    }
    Globals thirty;
    thirty.sistemafps = 30;
    EXPECT_EQ(at_rate(thirty, 14, 7.5), 7.5) << "pairs are not doubles of each other";

    // A run-level override of 60 or 30 wins over the setting; anything else leaves it.
    struct OverrideCase { double setting, override_, expect; };
    for (auto [setting, override_, expect] :
         {OverrideCase{60, 30, -38}, {30, 60, -19}, {30, 0, -38}, {60, 0, -19}, {30, 45, -38}}) {
        Globals g;
        g.sistemafps = setting;
        g.fps_override = override_;
        EXPECT_EQ(at_rate(g, -19, -38), expect) << setting << " " << override_;
        EXPECT_EQ(play_rate_setting(g), expect == -38 ? 30 : 60);
    }
}

TEST(RunState, TheWordsReadTheirGlobal) {
    struct Gravity { double gravedad; int sign; };
    for (auto [gravedad, sign] : {Gravity{1, 1}, {-1, -1}, {1.000001, 1}, {0, 0}, {0.5, 0}, {-2, 0}}) {
        Globals g;
        g.gravedad[0] = gravedad;
        EXPECT_EQ(gravity_sign(g), sign) << gravedad;
    }
    // Editing and test running are two words over one global: a value that is neither
    // is neither; pausing is another global.
    struct Edit { double editortest; bool editing, test_running; };
    for (auto [editortest, edit, test] : {Edit{0, true, false}, {1, false, true}, {2, false, false}}) {
        Globals g;
        g.editortest = editortest;
        g.pause = 1;
        EXPECT_EQ(editing(g), edit) << editortest;
        EXPECT_EQ(test_running(g), test) << editortest;
        EXPECT_FALSE(not_paused(g));
    }
    Globals g;
    EXPECT_TRUE(not_paused(g)) << "no pause screen at the start";
    g.playtes = 4;
    EXPECT_TRUE(vehicle_in_play(g, Vehicle::ball));
    EXPECT_FALSE(vehicle_in_play(g, Vehicle::cube));
    g.playtes = 7;
    EXPECT_TRUE(vehicle_in_play(g, Vehicle::robot));
    EXPECT_FALSE(vehicle_in_play(g, Vehicle::spider)) << "the spider has no number of its own";
    g.playtes = 0;
    EXPECT_FALSE(vehicle_in_play(g, Vehicle::voider)) << "nor has the voider";
}

// A level room and a development room start their run alike, whatever the run before
// them left.
TEST(RunState, LevelAndDevelopmentRoomsStartFromTheOneReset) {
    auto left_over = [](Globals& g) {
        g.gravedad[0] = -1;
        g.velocidad[0] = 3;
        g.dimension[0] = 1;
        g.modo[0] = 2;
        g.modo[1] = 1;
        g.zoom[0] = 2;
        g.flip = 1;
        g.librevuelo[0] = 1;
        g.juego[0] = 2;
        g.world[1] = 3;
        g.darknesy[1] = 2;
    };
    for (const char* room : {"R_DEV_CUBE", "SP_GRAVITY"}) {
        testing::Scenario s;
        s.start("R_ENGINE_DEMO");
        left_over(s.g());
        (*game_assets().rooms.setup(room))(s.world());
        const Globals& g = s.g();
        EXPECT_EQ(g.gravedad[0], 1) << room;
        EXPECT_EQ(g.velocidad[0], 1) << room;
        EXPECT_EQ(g.dimension[0], 0) << room;
        EXPECT_EQ(g.modo[0], 0) << room;
        EXPECT_EQ(g.modo[1], 0) << room;
        EXPECT_EQ(g.zoom[0], 0) << room;
        EXPECT_EQ(g.flip, 0) << room;
        EXPECT_EQ(g.librevuelo[0], 0) << room;
        EXPECT_EQ(g.juego[0], 1) << room;
        EXPECT_EQ(g.android, 0) << room;
        EXPECT_EQ(g.windows, 1) << room;
        EXPECT_EQ(g.mododejuego, 1) << room;
        EXPECT_EQ(g.world[1], 0) << room << ": no leftover identity";
        EXPECT_EQ(g.darknesy[1], 0) << room;
    }
}

}  // namespace
}  // namespace ritmo
