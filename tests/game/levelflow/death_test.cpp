// A death: the body goes first and the death object stands where it was; the run stops,
// the walk keys are let go, and 60 steps later the room starts again, or a save point or
// a practice checkpoint comes back.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "engine/services/services.h"
#include "game/state/assets.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// A spike just ahead of the standing cube: it dies within a few steps.
void die_soon(PlayRoom& p) {
    // The cube has to be on the floor first, since the spike is placed from where it stands.
    p.land();
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    // Returns on the very step the body disappears, so callers count their waits from there. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30));
}

TEST(Death, TheBodyGoesFirstThenTheDeathObjectStandsWhereItWas) {
    PlayRoom p;
    p.s.world().create_instance(k::O_GG, 0, 0);   // a completion under way
    p.land();
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    // The body no longer exists when the loop ends, so its position is copied out while it lives;
    // reading it through the earlier pointer afterwards would be invalid.
    double last_x = 0, last_y = 0;
    ASSERT_TRUE(p.s.step_until([&] {
        // The condition is tried again as the steps go by, so last_y ends as the height at the
        // last look before the death. The tolerance of 3 below covers movement in the step that
        // killed it.
        if (const Instance* body = p.cube()) last_x = body->x, last_y = body->y;
        return !p.cube();
    }, 30));
    // The body's destruction ran: its icon is gone and the runner recomputes its speed.
    EXPECT_FALSE(p.s.world().exists(k::O_CUBE_PRIMARIO));
    EXPECT_EQ(static_cast<int>(p.runner()->alarm[11]), 1);
    ASSERT_EQ(p.s.world().count(k::O_MUERTE_01), 1);
    const Instance& death = *p.s.first(k::O_MUERTE_01);
    EXPECT_NEAR(death.x, p.runner()->x, 10) << "at the body, which had the runner's x";
    EXPECT_NEAR(death.y, last_y, 3);
    (void)last_x;
    EXPECT_DOUBLE_EQ(p.s.g().velocidad[0], 0);
    EXPECT_FALSE(p.s.world().exists(k::O_GG)) << "the completion never reaches its room";
    EXPECT_DOUBLE_EQ(p.s.g().anuncio[0], 1) << "counted for advertising";
    bool death_sound = false;
    // The whole log is searched because other sounds may come before or after this one.
    for (const std::string& line : p.s.sound_log()) death_sound |= line.find("play SOUND_MUERTE") != std::string::npos;
    EXPECT_TRUE(death_sound);
}

TEST(Death, TheRoomStartsAgainSixtyStepsLater) {
    // The wait is 60 steps at both rates, unlike the completion's, which is shortened at 30.
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        die_soon(p);
        p.s.step(59);
        EXPECT_TRUE(p.s.world().exists(k::O_MUERTE_01)) << fps;
        EXPECT_FALSE(p.cube()) << fps;
        p.s.step();
        EXPECT_FALSE(p.s.world().exists(k::O_MUERTE_01)) << fps << ": restarted";
        EXPECT_TRUE(p.cube()) << fps << ": a new cube, no warm-up";
    }
}

TEST(Death, TheWalkKeysAreLetGo) {
    PlayRoom p;
    p.land();
    p.s.world().input().inject_press(Key::a);
    p.s.step();
    // Without this check the test would also pass if the press had never registered.
    ASSERT_TRUE(p.s.world().input().key_held(Key::a));
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30));
    // The release is looked for one step after the death, once the input has been brought up to
    // date.
    p.s.step();
    EXPECT_FALSE(p.s.world().input().key_held(Key::a));
}

TEST(Death, PracticeComesBackToItsCheckpointAfterFiftyNineSteps) {
    PlayRoom p;
    p.land();
    p.s.g().practixd[0] = 1;
    p.s.step();
    // Taken just before the save with no step between, so the restored position can be compared
    // exactly.
    const double saved_x = p.cube()->x;
    p.s.world().save_state("practica");
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30));
    // Practice waits one step less than an ordinary death: 58 steps leave the cube absent and the
    // 59th brings it back.
    p.s.step(58);
    EXPECT_FALSE(p.cube());
    p.s.step();
    ASSERT_TRUE(p.cube()) << "the checkpoint came back";
    EXPECT_DOUBLE_EQ(p.cube()->x, saved_x);
    bool death_sound = false;
    for (const std::string& line : p.s.sound_log()) death_sound |= line.find("play SOUND_MUERTE") != std::string::npos;
    EXPECT_FALSE(death_sound) << "no death sound in practice";
}

TEST(Death, WithNothingSavedToComeBackToTheRoomStartsAgain) {
    struct Case { double practice, play_mode; int wait; };
    // Both cases would load a saved state, but none was made in this new room, so the restart
    // takes over. Each keeps its own wait: 59 steps in practice, 60 in play mode 2.
    for (auto [practice, play_mode, wait] : {Case{1, 1, 59}, Case{0, 2, 60}}) {
        PlayRoom p;
        p.s.g().practixd[0] = practice;
        p.s.g().mododejuegoreal = play_mode;
        die_soon(p);
        p.s.step(wait);
        EXPECT_TRUE(p.cube()) << "practice " << practice << ", play mode " << play_mode;
    }
}

TEST(Death, AFreeMovementLevelReturnsToItsSavePoint) {
    PlayRoom p;
    p.land();
    // Play mode 2 makes the death look for the state saved as "worlds", where practice uses
    // "practica"; the name given to save_state must match the mode.
    p.s.g().mododejuegoreal = 2;
    const double saved_x = p.cube()->x;
    p.s.world().save_state("worlds");
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30));
    // The save point returns after the ordinary 60 steps, not the 59 of practice.
    p.s.step(60);
    ASSERT_TRUE(p.cube());
    EXPECT_DOUBLE_EQ(p.cube()->x, saved_x);
}

}  // namespace
}  // namespace ritmo
