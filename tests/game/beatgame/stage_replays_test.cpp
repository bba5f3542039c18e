// Every committed beat stage input, data/replays/beat/R_DEV_BEAT_nn.txt, played as the
// command line plays it: through the start room (seed 1) into the stage's development
// room, for the N of its last line "# steps N", at 60 steps a second and with --fps 30
// (the mini game runs at 60 whatever the setting, so both are the same run). It passes
// when the stage was completed on its end frame by the first player, with no death
// before, only the stage's own key of "datos.ini" set, and the stage menu shown at step N.
// Beside it: the last stage completed after the ten before it earns the beat badge.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/io/ini.h"
#include "game/beatgame/save.h"
#include "game/beatgame/player.h"
#include "game/beatgame/stage.h"
#include "game/game.h"
#include "game/state/kinds/beatgame.h"
#include "tests/game/beatgame/beat_support.h"
#include "tests/support/replay_input.h"

namespace ritmo {
namespace {

using testing::BeatRun;

struct Stage {
    int number;
    double end_frame;
};
constexpr Stage stages[] = {{1, 5450}, {2, 4830}, {3, 4640}, {4, 5580},  {5, 4620},  {6, 3845},
                            {7, 6850}, {8, 5260}, {9, 5760}, {10, 6450}, {11, 5578}};

void PrintTo(const Stage& s, std::ostream* os) { *os << "stage " << s.number; }

std::string replay_file(int stage) { return "beat/" + BeatRun::dev_room(stage) + ".txt"; }

IniDocument ini_in(const testing::Scenario& s, const char* name) {
    return IniDocument::parse(testing::slurp(s.save_folder().file(name)));
}

// What the run did up to step N.
struct Seen {
    int end_step = 0;
    double end_frame = -1;
    bool death_before_end = false;
    bool first_player_throughout = true;
    std::string room_at_n;
};

Seen play(testing::Scenario& s, const std::string& script, int steps, int stage) {
    Seen seen;
    s.start(first_game_room());
    s.script(script);
    std::uint64_t first_player = 0;
    for (int n = 1; n <= steps; ++n) {
        s.step();
        if (seen.end_step > 0) continue;
        World& w = s.world();
        if (w.exists(k::O_MUERTE)) seen.death_before_end = true;
        if (const Instance* p = w.first(k::O_PLAYER_01_new)) {
            if (first_player == 0) first_player = p->id();
            if (p->id() != first_player) seen.first_player_throughout = false;
        }
        if (w.exists(k::O_GG_new)) {
            seen.end_step = n;
            if (const Instance* st = w.first(StageMaker::kind_of_stage(stage)))
                seen.end_frame = static_cast<const StageMaker*>(st)->timeline;
        }
    }
    seen.room_at_n = s.room();
    return seen;
}

class StageReplay : public ::testing::TestWithParam<Stage> {};

TEST_P(StageReplay, PlaysToTheEndCueAndBackToTheStageMenu) {
    const Stage st = GetParam();
    const testing::ReplayInput in = testing::read_replay(replay_file(st.number));
    ASSERT_GT(in.steps, 0);
    for (int fps : {60, 30}) {
        SCOPED_TRACE("--fps " + std::to_string(fps));
        testing::Scenario s(1, fps, BeatRun::dev_room(st.number));
        const Seen seen = play(s, in.script, in.steps, st.number);
        ASSERT_GT(seen.end_step, 0) << "the stage was never completed";
        EXPECT_DOUBLE_EQ(seen.end_frame, st.end_frame);
        EXPECT_FALSE(seen.death_before_end);
        EXPECT_TRUE(seen.first_player_throughout);
        EXPECT_EQ(seen.room_at_n, "R_MENU_STAGES");
        const IniDocument datos = ini_in(s, "datos.ini");
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(datos.number("NIVELES", beat_stage_key(k)).value_or(-1), k == st.number ? 1.0 : 0.0)
                << "key " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageReplay, ::testing::ValuesIn(stages),
                         [](const ::testing::TestParamInfo<Stage>& i) { return "Stage" + std::to_string(i.param.number); });

TEST(StageReplays, TheLastStageAfterTheTenBeforeItEarnsTheBadge) {
    const testing::ReplayInput in = testing::read_replay(replay_file(11));
    ASSERT_GT(in.steps, 0);
    testing::Scenario s(1, 0, BeatRun::dev_room(11));
    {
        std::string text = "[NIVELES]\n";
        for (int k = 1; k <= 10; ++k) text += beat_stage_key(k) + "=1\n";
        std::ofstream(s.save_folder().file("datos.ini")) << text;
    }
    const Seen seen = play(s, in.script, in.steps, 11);
    ASSERT_GT(seen.end_step, 0);
    EXPECT_EQ(seen.room_at_n, "R_MENU_STAGES");
    EXPECT_EQ(ini_in(s, "data.ini").number("beats", "global.winnerbeats").value_or(0), 1.0);
    const IniDocument datos = ini_in(s, "datos.ini");
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(datos.number("NIVELES", beat_stage_key(k)).value_or(-1), k <= 11 ? 1.0 : 0.0) << "key " << k;
}

}  // namespace
}  // namespace ritmo
