// Practice mode's checkpoints, the save points, and play coming back to them: what a
// state holds, what a restore keeps, and where a state that cannot be restored leaves play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/coins.h"
#include "game/levelflow/come_back.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"
#include "tests/game/play_room.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// These tests run the cube through a small test room, save the run under the names "practica" or
// "worlds", and check what the room, the instances and the globals hold afterwards. Elements enter
// a room as text lines built here, while keys and clicks are queued in the backend's script and
// take effect only as the test steps on. A test usually sets the practice flag, lands the cube,
// saves, changes something, then dies or restores directly. The order matters: whatever is changed
// after the save is what shows whether a value came from the state or was kept.
std::string placed(int kind, double x, double y) {
    return "instance " + std::to_string(kind) + " " + std::to_string(static_cast<int>(x)) + " " +
           std::to_string(static_cast<int>(y)) + "\n";
}

// The checkpoint and the save point stand on the floor in the cube's path.
constexpr double element_y = testing::floor_top - 100;

// Pressed in the next step, let go in the one after.
void tap_key(PlayRoom& p, Key key) {
    // The script goes by absolute step numbers, so both events are counted from one reading: at
    // step 40 the press is queued for 41 and the release for 42. The caller has to step twice to
    // play both.
    const std::uint64_t now = p.s.world().step_count();
    p.s.backend().script().add(now + 1, ScriptEvent{ScriptEvent::Type::key_press, 0, 0, 0, 0, key, {}});
    p.s.backend().script().add(now + 2, ScriptEvent{ScriptEvent::Type::key_release, 0, 0, 0, 0, key, {}});
}

// Queues the pair as tap_key does, with the position on both events, so the release lands on the
// same point as the press.
void click(PlayRoom& p, double x, double y) {
    const std::uint64_t now = p.s.world().step_count();
    p.s.backend().script().add(now + 1, ScriptEvent{ScriptEvent::Type::press, 0, 0, x, y, Key::none, {}});
    p.s.backend().script().add(now + 2, ScriptEvent{ScriptEvent::Type::release, 0, 0, x, y, Key::none, {}});
}

// Needs a living cube, whose position places the hazard 40 px to its right. It returns in the step
// that removed the cube, so callers count their wait for the comeback from there. A failed
// assertion here leaves only this helper, and the test goes on.
void die_now(PlayRoom& p) {
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return !p.cube(); }, 30));
}

TEST(PracticeCheckpoint, OutsidePracticeItStaysInPracticeItLeavesAFlagAndIsSavedGone) {
    for (double practice : {0.0, 1.0}) {
        PlayRoom p(placed(k::OBJ_254_PRACTICE_CHECKPOINT, 500, element_y));
        p.s.g().practixd[0] = practice;
        // Running to 600 takes the runner 100 px past the checkpoint at 500, so the contact has
        // had its chance in both modes.
        ASSERT_TRUE(p.s.step_until([&] { return p.runner()->x > 600; }, 100));
        World& w = p.s.world();
        if (practice == 0) {
            EXPECT_TRUE(w.exists(k::OBJ_254_PRACTICE_CHECKPOINT));
            EXPECT_FALSE(w.exists(k::O_BANDERITA_XD));
            EXPECT_FALSE(w.has_state("practica"));
            continue;
        }
        EXPECT_FALSE(w.exists(k::OBJ_254_PRACTICE_CHECKPOINT));
        ASSERT_EQ(w.count(k::O_BANDERITA_XD), 1);
        const Instance* flag = p.s.first(k::O_BANDERITA_XD);
        EXPECT_EQ(flag->x, 500);
        EXPECT_EQ(flag->y, element_y);
        EXPECT_DOUBLE_EQ(flag->image_xscale, 0.5);
        EXPECT_DOUBLE_EQ(flag->image_yscale, 0.5);
        // The state holds the flag and not the spent checkpoint.
        w.destroy_all(k::O_BANDERITA_XD);
        // The flag was destroyed just before, so one found after this can only have come out of
        // the state.
        w.restore_state("practica");
        p.s.step();
        EXPECT_EQ(w.count(k::O_BANDERITA_XD), 1);
        // Counting the sleeping instances too keeps a checkpoint that was merely culled from
        // passing as gone.
        EXPECT_EQ(w.count_including_inactive(k::OBJ_254_PRACTICE_CHECKPOINT), 0);
    }
}

TEST(PracticeCheckpoint, TheZKeyMakesOneOnlyInPracticeWithABodyInPlay) {
    // The before function runs once the cube has landed and ahead of the key tap; made is the
    // answer expected for the state and the flag alike.
    struct Case { const char* what; double practice; std::function<void(PlayRoom&)> before; bool made; };
    const Case cases[] = {
        {"in practice", 1, [](PlayRoom&) {}, true},
        {"outside practice", 0, [](PlayRoom&) {}, false},
        // As the pause screen leaves them: the runner asleep too, or its culling would wake the body.
        {"paused", 1, [](PlayRoom& p) {
             p.s.world().deactivate_kind(k::O_PLAYER_01);
             p.s.world().deactivate_kind(k::object294);
         }, false},
        {"after a death", 1, [](PlayRoom& p) { die_now(p); }, false},
    };
    for (const Case& c : cases) {
        PlayRoom p;
        p.s.g().practixd[0] = c.practice;
        p.land();
        c.before(p);
        tap_key(p, Key::z);
        p.s.step(2);
        EXPECT_EQ(p.s.world().has_state("practica"), c.made) << c.what;
        EXPECT_EQ(p.s.world().count(k::O_BANDERITA_XD), c.made ? 1 : 0) << c.what;
    }
}

TEST(PracticeCheckpoint, EveryZReleaseAddsAFlagAndTheLastDecidesWhereADeathComesBack) {
    PlayRoom p;
    p.s.g().practixd[0] = 1;
    p.land();
    tap_key(p, Key::z);
    // The first two steps play the tap and the other eight carry the cube on, so the two flags
    // stand at different places.
    p.s.step(10);
    tap_key(p, Key::z);
    p.s.step(2);
    // Index 1 is the second flag, as the count starts at 0. Its x is copied now, since the
    // comparison comes after a restore.
    const double last_x = p.s.world().nth(k::O_BANDERITA_XD, 1)->x;
    EXPECT_EQ(p.s.world().count(k::O_BANDERITA_XD), 2);
    // Moves the cube off the flag, so that finding it at last_x again proves a restore.
    p.s.step(10);
    die_now(p);
    // In practice the comeback falls in the 59th step after the death, and the exact comparison of
    // x below relies on stopping right there.
    p.s.step(59);
    ASSERT_TRUE(p.cube());
    EXPECT_DOUBLE_EQ(p.cube()->x, last_x) << "at the second flag";
    // The second state was saved with the first flag already standing, so it brings both back.
    EXPECT_EQ(p.s.world().count(k::O_BANDERITA_XD), 2);
    EXPECT_DOUBLE_EQ(p.s.g().velocidad[0], 1) << "the run state came back";
}

TEST(SavePoint, SavesWorldsInEitherModeWithTheBurstOnlyWithParticlesOn) {
    struct Case { double practice, particles; };
    // Practice is varied with particles on, and particles are then switched off, so each setting
    // is seen to change or not change the result by itself.
    for (auto [practice, particles] : {Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
        PlayRoom p(placed(k::OBJ_324_SAVE_POINT, 500, element_y) + "instance O_RESPLANDOR_XD 0 0\n");
        p.s.g().practixd[0] = practice;
        p.s.g().particulitas[0] = particles;
        ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::OBJ_324_SAVE_POINT); }, 100))
            << "practice " << practice;
        World& w = p.s.world();
        EXPECT_TRUE(w.has_state("worlds"));
        EXPECT_EQ(w.exists(k::O_DECO_ORBE_AMARILLA), particles == 1) << "practice " << practice;
        const Instance* glow = p.s.first(k::O_RESPLANDOR_XD);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->sprite_index, spr::S_RESPLANDOR) << "the glow plays again";
        // Even in practice mode the save point writes "worlds" alone and leaves the checkpoint's
        // state unmade.
        EXPECT_FALSE(w.has_state("practica"));
    }
}

// The pause screen's restart, in practice: one step after a click on it.
void restart_from_the_pause_screen(PlayRoom& p) {
    const Instance* pause = p.s.first(k::O_PAUSE);
    ASSERT_NE(pause, nullptr);
    click(p, pause->x, pause->y);
    p.s.step(2);
    // Looked up only after the first click has been played, because the button is reached through
    // the pause screen.
    const Instance* reset = p.s.first(k::P_RESET);
    ASSERT_NE(reset, nullptr);
    click(p, reset->x, reset->y);
    p.s.step(3);
}

// Where each site comes back to, for a state never saved, saved in this room and saved
// in another room: only this room's state is restored; otherwise the room starts again.
TEST(ComingBack, OnlyAStateOfThisRoomIsRestoredElseTheRoomStartsAgain) {
    enum Saved { never, this_room, other_room };
    // The practice and play_mode values lead the run to the site under test, and state is the name
    // that site reads. Three sites with three kinds of save make nine runs, each in a fresh room.
    struct Site { const char* what; const char* state; double practice, play_mode; std::function<void(PlayRoom&)> act; };
    const Site sites[] = {
        {"death timer 0", "worlds", 0, 2, [](PlayRoom& p) { die_now(p); p.s.step(60); }},
        {"death timer 1", "practica", 1, 1, [](PlayRoom& p) { die_now(p); p.s.step(59); }},
        {"restart in practice", "practica", 1, 1, restart_from_the_pause_screen},
    };
    for (const Site& site : sites) {
        for (Saved saved : {never, this_room, other_room}) {
            PlayRoom p;
            World& w = p.s.world();
            // Saves under the very name the site will look for, but from R_DEV_RUN. The state then
            // exists, and only its room tells it from a usable one.
            if (saved == other_room) {
                w.goto_room("R_DEV_RUN");
                p.s.step();
                w.save_state(site.state);
                w.goto_room("R_TEST_PLAY");
                p.s.step();
            }
            // Set after the detour, so nothing the room changes do to these globals can reach the
            // case.
            p.s.g().practixd[0] = site.practice;
            p.s.g().mododejuegoreal = site.play_mode;
            p.land();
            double saved_x = 0;
            if (saved == this_room) {
                saved_x = p.cube()->x;
                w.save_state(site.state);
            }
            // Without these steps the cube would still be near saved_x, and a missing restore
            // could go unnoticed.
            p.s.step(20);
            site.act(p);
            ASSERT_TRUE(p.cube()) << site.what << ", saved " << saved;
            EXPECT_EQ(p.s.room(), "R_TEST_PLAY") << site.what << ", saved " << saved;
            EXPECT_EQ(w.count_including_inactive(k::O_MUERTE_01), 0) << site.what << ", saved " << saved;
            if (saved == this_room) {
                EXPECT_DOUBLE_EQ(p.cube()->x, saved_x) << site.what << ": restored";
            } else {
                EXPECT_LT(p.runner()->x, 150) << site.what << ", saved " << saved << ": back at the start";
            }
        }
    }
}

TEST(ComingBack, ProgressAndPracticeStayTheRunComesBack) {
    PlayRoom p;
    Globals& g = p.s.g();
    g.practixd[0] = 1;
    p.land();
    p.s.world().save_state("practica");
    // From here five globals are changed after the save: the first three must keep their new
    // values, and the last two must return to the saved 1 and 0.
    g.practixd[0] = 0;      // switched off after the save
    g.anuncio[0] = 7;       // deaths counted
    g.winner[3] = 1;        // a key of "data.ini"
    g.gravedad[0] = -1;     // the run
    g.zoom[0] = 3;
    come_back_to(p.s.world(), "practica");
    p.s.step();
    EXPECT_EQ(g.practixd[0], 0) << "practice stays off";
    EXPECT_EQ(g.anuncio[0], 7);
    EXPECT_EQ(g.winner[3], 1);
    EXPECT_EQ(g.gravedad[0], 1);
    EXPECT_EQ(g.zoom[0], 0);
}

TEST(ComingBack, ACoinTakenAfterTheCheckpointStaysTaken) {
    PlayRoom p(placed(k::O_COINS_04, 600, 350));
    Globals& g = p.s.g();
    g.practixd[0] = 1;
    g.world[1] = 2;
    p.land();
    // The coin is still in the room at this point, so the state contains it, while the globals
    // that record its taking change later.
    p.s.world().save_state("practica");
    ASSERT_TRUE(p.s.step_until([&] { return !p.s.world().exists(k::O_COINS_04); }, 100));
    ASSERT_EQ(g.monedasxd, 1);
    die_now(p);
    p.s.step(59);
    ASSERT_TRUE(p.cube());
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_COINS_04), 1) << "the coin is back with the state";
    EXPECT_EQ(g.moneda04, 4) << "its slot is kept";
    // The restored coin needs a step of its own to find its slot already filled. Were it collected
    // a second time, the count would be 2.
    p.s.step();
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_COINS_04), 0) << "and it removes itself";
    EXPECT_EQ(g.monedasxd, 1) << "uncounted";
}

// A completion made after the checkpoint fades the sound; the restore takes it away, and
// nothing would bring the gain back up.
TEST(ComingBack, TheGainIsFullAfterARestoreThatRemovedAFadingCompletion) {
    PlayRoom p;
    p.s.g().practixd[0] = 1;
    p.land();
    p.s.world().save_state("practica");
    // Made after the save, so the state does not contain it and the restore has to remove it.
    p.s.world().create_instance(k::O_GG, 0, 0);
    die_now(p);
    ASSERT_TRUE(p.s.world().exists(k::O_GG)) << "a death in practice leaves it";
    // Stops one step short of the comeback, where the low gain shows that the fade was really
    // under way.
    p.s.step(58);
    ASSERT_LT(p.s.world().audio().master_gain(), 0.5);
    p.s.step();
    ASSERT_TRUE(p.cube());
    EXPECT_FALSE(p.s.world().exists(k::O_GG));
    EXPECT_DOUBLE_EQ(p.s.world().audio().master_gain(), 1);
}

TEST(PracticeMode, TheAdventureMapEndsIt) {
    PlayRoom p;
    p.s.g().practixd[0] = 1;
    p.s.world().goto_room("O_MENU_ADVENTURE_LEVELS");
    p.s.step();
    EXPECT_EQ(p.s.room(), "O_MENU_ADVENTURE_LEVELS");
    // The flag was 1 on leaving the level, so the 0 comes from entering the map.
    EXPECT_EQ(p.s.g().practixd[0], 0);
}

}  // namespace
}  // namespace ritmo
