// Leaving the level: the level end and leaving the room complete it (one completion
// object, no death); hazards kill; leaving the view ends an editor test and nothing else.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

TEST(Exits, FallingOutOfTheRoomCompletesTheLevelWithoutADeath) {
    PlayRoom p("", 0, false);
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 200)) << "it falls through the bottom";
    EXPECT_EQ(p.s.world().count(k::O_GG), 1);
    EXPECT_FALSE(p.s.world().exists(k::O_MUERTE_01));
    const View& v = p.s.world().room().view;
    const Instance& gg = *p.s.first(k::O_GG);
    EXPECT_DOUBLE_EQ(gg.x, v.x + 200);
    EXPECT_DOUBLE_EQ(gg.y, v.y + 200);
    p.s.step(30);
    EXPECT_EQ(p.s.world().count(k::O_GG), 1);
    EXPECT_FALSE(p.s.world().exists(k::O_MUERTE_01));
}

TEST(Exits, EveryHazardWithARuleKillsAtTouch) {
    for (int hazard : {k::OBJ_25_HAZARD, k::OBJ_33_HAZARD, k::OBJ_37_HAZARD, k::OBJ_31_HAZARD}) {
        PlayRoom p;
        p.land();
        const Instance* c = p.cube();
        const double x = c->x, y = c->y;
        // Ahead on the floor, where the runner brings the body within a few steps.
        p.s.world().create_instance(hazard, x + 60, testing::floor_top - 50);
        ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30)) << hazard;
        const Instance* death = p.s.first(k::O_MUERTE_01);
        ASSERT_TRUE(death) << hazard;
        EXPECT_GT(death->x, x) << "where the body was";
        EXPECT_NEAR(death->y, y, 1);
        EXPECT_EQ(p.s.world().count(hazard), 1) << "the hazard stays";
    }
}

TEST(Exits, LeavingTheViewStopsAnEditorTestAndChangesNothingElsewhere) {
    PlayRoom p;
    p.land();
    Instance* stop = p.s.world().create_instance(k::obj_stop_game, 0, 0);
    // Below the view, in a room made deeper than it.
    p.s.world().room().height = 1000;
    p.cube()->y = 700;
    p.s.step();
    EXPECT_EQ(static_cast<int>(stop->alarm[10]), 1);
    EXPECT_TRUE(p.cube()) << "the body itself stays";
}

}  // namespace
}  // namespace ritmo
