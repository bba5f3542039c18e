// The beat stages' tools: the dodger finds a stage's committed input again, and both the
// dodger's and the stage pictures' programs say how they are used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/assets.h"
#include "tests/support/replay_input.h"
#include "tests/support/ritmo_process.h"
#include "tests/support/scenario.h"
#include "tools/dodger.h"
#include "tools/stage_run.h"

namespace ritmo {
namespace {

// The stage whose search is the cheapest of the eleven.
constexpr int cheapest_stage = 5;

TEST(Dodger, FindsTheCommittedInputOfAStageAgain) {
    const std::string file = "beat/" + stage_dev_room(cheapest_stage) + ".txt";
    const testing::ReplayInput committed = testing::read_replay(file);
    ASSERT_GT(committed.steps, 0);
    const DodgerResult r = dodge(game_assets(), cheapest_stage);
    ASSERT_TRUE(r.completed) << r.why;
    EXPECT_EQ(stage_input_file_text(cheapest_stage, r), committed.script);
    EXPECT_EQ(r.facts.menu_step, committed.steps);
    EXPECT_TRUE(r.facts.proven());
}

TEST(Dodger, PlayingAStageWithNoInputLosesItsLives) {
    // Stage 1 stands still for its first 120 frames; standing still after that is hit.
    const StageRunFacts f = play_stage_input(game_assets(), 1, 60, "", 3000);
    EXPECT_FALSE(f.proven());
    EXPECT_TRUE(f.died);
    ASSERT_FALSE(f.losses.empty());
    EXPECT_GT(f.losses.front(), 120);
    EXPECT_EQ(f.fewest_lives, 0);
}

TEST(StageTools, SayHowTheyAreUsed) {
    struct Case {
        std::string program;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> says;   // in standard output for --help, else standard error
    };
    std::vector<Case> cases = {
        {"ritmo_dodger", {"--help"}, 0, {"usage: ritmo_dodger STAGE", "--budget STEPS", "default 4000000", "# steps N"}},
        {"ritmo_dodger", {}, 2, {"no stage named"}},
        {"ritmo_dodger", {"12"}, 2, {"from 1 to 11"}},
        {"ritmo_dodger", {"3", "--budget", "0"}, 2, {"above 0"}},
    };
#ifdef RITMO_WITH_STAGEVIEW
    cases.push_back({"ritmo_stageview", {"--help"}, 0,
                     {"usage: ritmo_stageview STAGE", "TH   the theme", "the speed class", "the slab", "PL", "The end"}});
    cases.push_back({"ritmo_stageview", {"1"}, 2, {"--out FILE.png"}});
    cases.push_back({"ritmo_stageview", {"13", "--out", "x.png"}, 2, {"from 1 to 12"}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + (c.args.empty() ? "" : c.args.front()));
        testing::TempFolder dir;
        const testing::Outcome o = testing::run_program(std::string(RITMO_TOOLS_DIR) + "/" + c.program, c.args, dir);
        EXPECT_EQ(o.status, c.status);
        const std::string& text = c.status == 0 ? o.out : o.err;
        for (const std::string& s : c.says) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }
}

#ifdef RITMO_WITH_STAGEVIEW
TEST(StageTools, ThePictureOfAStageIsWritten) {
    testing::TempFolder dir;
    const std::string out = dir.file("stage.png");
    const testing::Outcome o =
        testing::run_program(std::string(RITMO_TOOLS_DIR) + "/ritmo_stageview", {"12", "--out", out}, dir);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string png = testing::slurp(out);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}
#endif

}  // namespace
}  // namespace ritmo
