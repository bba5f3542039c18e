// The development rooms of a level's life, played from their committed inputs at both
// rates as the command line plays them: R_DEV_PRACTICE (practice on, two checkpoints, a
// death, the coins and a completion that records nothing) and R_DEV_PAUSE (the pause
// screen's toggle, resume, restart and way back).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/game/startup/save_support.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using save_test::number_in;
using save_test::read_doc;
using testing::Scenario;

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using Replay = testing::ReplayInput;

Replay replay_of(const std::string& room, int fps) {
    return testing::read_replay(room + (fps == 30 ? "-30" : "") + ".txt");
}

// The room entered through the start room, as --room does, with the room's input.
struct RoomRun {
    Scenario s;
    Replay replay;
    RoomRun(const std::string& room, int fps) : s(1, fps, room), replay(replay_of(room, fps)) {
        s.script(replay.script);
        s.start(first_game_room());
    }
    void step_to(int step) { s.step(step - static_cast<int>(s.world().step_count())); }
};

TEST(DevPractice, ThePracticeRunTakesTheCoinsAndItsCompletionRecordsNothing) {
    struct Rate { int fps, back_at; };   // the step at whose end the death comes back
    for (auto [fps, back_at] : {Rate{60, 232}, Rate{30, 157}}) {
        RoomRun run("R_DEV_PRACTICE", fps);
        World& w = run.s.world();
        run.step_to(back_at - 1);
        ASSERT_EQ(w.count(k::O_MUERTE_01), 1) << fps << ": dead at the first spike";
        EXPECT_DOUBLE_EQ(run.s.g().velocidad[0], 0);
        EXPECT_DOUBLE_EQ(run.s.g().practixd[0], 1);
        run.step_to(back_at);
        // The first flag lies behind the view, asleep; the second is where the cube stands.
        ASSERT_EQ(w.count_including_inactive(k::O_BANDERITA_XD), 2) << fps;
        EXPECT_EQ(w.count_including_inactive(k::OBJ_254_PRACTICE_CHECKPOINT), 0) << fps;
        ASSERT_NE(w.first(k::O_PLAYER_01), nullptr) << fps;
        ASSERT_NE(w.first(k::O_BANDERITA_XD), nullptr) << fps;
        EXPECT_EQ(w.first(k::O_PLAYER_01)->x, w.first(k::O_BANDERITA_XD)->x) << fps << ": at the second flag";
        EXPECT_DOUBLE_EQ(run.s.g().velocidad[0], 1) << fps;
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << fps;

        run.step_to(run.replay.steps);
        EXPECT_EQ(run.s.room(), "O_MENU_ADVENTURE_LEVELS") << fps;
        EXPECT_DOUBLE_EQ(run.s.g().practixd[0], 0) << fps;
        const IniDocument doc = read_doc(run.s);
        for (const std::string& key : doc.keys("monedas")) {
            const double expected = key == "global.monedado23" ? 23 : key == "global.monedasdo" ? 1 : 0;
            EXPECT_EQ(number_in(doc, "monedas", key), expected) << fps << ": " << key;
        }
        EXPECT_EQ(number_in(doc, "aventura", "global.winner3[03]"), 0.0) << fps << ": practice records nothing";
    }
}

TEST(DevPause, ThePauseRunLeavesByThePauseScreenWithPracticeOn) {
    struct Rate { int fps, restarted, resumed, restored; };
    for (auto [fps, restarted, resumed, restored] : {Rate{60, 32, 72, 104}, Rate{30, 32, 57, 79}}) {
        RoomRun run("R_DEV_PAUSE", fps);
        World& w = run.s.world();
        Globals& g = run.s.g();
        run.step_to(31);
        ASSERT_EQ(g.pause, 1) << fps;
        for (int kind : {k::object294, k::O_PLAYER_01, k::O_VIEW_1})
            EXPECT_FALSE(w.exists(kind)) << fps << ": " << w.kinds().name_of(kind) << " asleep";
        EXPECT_TRUE(w.exists(k::O_BARRA_UNI)) << fps;
        run.step_to(restarted);
        EXPECT_DOUBLE_EQ(g.practixd[0], 1) << fps << ": practice on";
        EXPECT_EQ(g.pause, 0) << fps << ": the room started again";
        EXPECT_LT(w.first(k::object294)->x, 150) << fps;

        run.step_to(resumed - 1);
        EXPECT_EQ(g.pause, 1) << fps;
        run.step_to(resumed);
        EXPECT_EQ(g.pause, 0) << fps << ": resumed";
        run.step_to(resumed + 4);
        EXPECT_EQ(w.count(k::O_BANDERITA_XD), 0) << fps;
        run.step_to(resumed + 5);
        ASSERT_EQ(w.count(k::O_BANDERITA_XD), 1) << fps << ": the checkpoint five steps on";
        const double flag_x = w.first(k::O_BANDERITA_XD)->x;

        run.step_to(restored);
        ASSERT_NE(w.first(k::O_PLAYER_01), nullptr) << fps;
        EXPECT_EQ(w.first(k::O_PLAYER_01)->x, flag_x) << fps << ": back at the flag";
        EXPECT_EQ(g.pause, 0) << fps;
        EXPECT_EQ(w.count_including_inactive(k::O_MUERTE_01), 0) << fps << ": no death with the restore";
        EXPECT_TRUE(w.exists(k::FPS_MEDIDOR)) << fps;

        run.step_to(run.replay.steps);
        EXPECT_EQ(run.s.room(), "O_MENU_LVL_BR") << fps;
        EXPECT_DOUBLE_EQ(g.practixd[0], 1) << fps;
        EXPECT_EQ(g.pause, 1) << fps;
    }
}

// The pause room's save file at its end is the one a plain start writes: the pause
// screen and practice write nothing.
TEST(DevPause, WritesNothingToTheSaveFile) {
    for (int fps : {60, 30}) {
        RoomRun run("R_DEV_PAUSE", fps);
        run.step_to(run.replay.steps);
        Scenario plain(1, fps, "R_DEV_PAUSE");
        plain.start(first_game_room());
        plain.step(2);
        EXPECT_EQ(read_text(run.s.save_folder().file("data.ini")), read_text(plain.save_folder().file("data.ini")))
            << fps;
    }
}

}  // namespace
}  // namespace ritmo
