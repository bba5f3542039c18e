// The stage run recorder on stage 12, whose hazards come from frame 3 and never end: a run
// with no input is hit, dies and starts again; the same run with the lives kept plays on;
// a held key moves the player as the record shows; an input line that cannot be read is
// told.
#include <gtest/gtest.h>

#include <string>

#include "game/state/assets.h"
#include "tools/stage_run.h"

namespace ritmo {
namespace {

StageRun stage_12(const std::string& input, bool keep_alive, int steps) {
    StageRunOptions o;
    o.stage = 12;
    o.input = input;
    o.keep_alive = keep_alive;
    o.steps = steps;
    return record_stage_run(game_assets(), o);
}

TEST(StageRun, ARunWithNoInputIsHitDiesAndStartsAgain) {
    const StageRun run = stage_12("", false, 6000);
    ASSERT_TRUE(run.problems.empty());
    ASSERT_EQ(run.steps.size(), 6000u) << "a stage with no end plays the steps asked for";
    const int death = run.first_death();
    ASSERT_GT(death, 0);
    // Every life lost before the death is a hit of the same player, one life each.
    int hits = 0;
    for (int n = 0; n < death; ++n) hits += run.steps[n].hit;
    EXPECT_EQ(hits, 5);
    EXPECT_FALSE(run.steps[death].player_present);
    // The room starts again on the 91st step after the death, with a new player.
    const StageStep& again = run.steps[death + 90];
    EXPECT_TRUE(again.player_present);
    EXPECT_NE(again.player_id, run.steps[death - 1].player_id);
    EXPECT_DOUBLE_EQ(again.vida, 5);
    EXPECT_FALSE(run.steps[death + 89].player_present);
    EXPECT_EQ(run.completion(), -1);
}

TEST(StageRun, KeptAliveThePlayerTakesItsHitsAndPlaysOn) {
    const StageRun run = stage_12("", true, 3000);
    EXPECT_EQ(run.first_death(), -1);
    int hits = 0;
    for (const StageStep& s : run.steps) {
        if (!s.player_present) continue;
        hits += s.hit;
        ASSERT_GE(s.vida, 4) << "back to 5 before every step";
    }
    EXPECT_GT(hits, 5);
    EXPECT_DOUBLE_EQ(run.steps.back().timeline, run.steps.back().step - run.steps[run.at_frame(1)].step + 1);
}

TEST(StageRun, AHeldKeyMovesThePlayerInTheRecord) {
    const StageRun still = stage_12("", true, 40);
    const int at = still.at_frame(10);
    ASSERT_GE(at, 0);
    const std::uint64_t step = still.steps[at].step;
    const StageRun moving =
        stage_12(std::to_string(step) + " key_press D\n" + std::to_string(step + 10) + " key_release D\n", true, 40);
    ASSERT_TRUE(moving.problems.empty()) << moving.problems.front();
    EXPECT_DOUBLE_EQ(moving.steps[at].x, still.steps[at].x) << "from the step after the key goes down";
    EXPECT_DOUBLE_EQ(moving.steps[at + 5].x, still.steps[at].x + 50);
    EXPECT_DOUBLE_EQ(moving.steps[at + 5].y, still.steps[at].y);
}

TEST(StageRun, AnInputLineThatCannotBeReadIsTold) {
    const StageRun run = stage_12("12 jump high\n", true, 10);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("R_DEV_BEAT_12:1"), std::string::npos) << run.problems[0];
}

}  // namespace
}  // namespace ritmo
