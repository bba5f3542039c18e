// The beat stages' cue files as the executable reads them from its data folder: a short
// stage of the tests' own played through the play room, a file with a line that is not a
// cue, and a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/state/assets.h"
#include "tests/support/ritmo_process.h"

namespace fs = std::filesystem;

namespace ritmo {
namespace {

using testing::Outcome;
using testing::run_ritmo;
using testing::slurp;
using testing::TempFolder;

// A copy of the game's data (links to it) whose stages folder holds only `stages`, each a
// file name and its text.
std::string data_with_stages(const TempFolder& dir, const std::vector<std::pair<std::string, std::string>>& stages) {
    // The single call makes both the data folder and its stages folder, so with an empty `stages`
    // list the folder is still there and only the cue file is missing.
    const std::string data = dir.file("data");
    fs::create_directories(data + "/stages");
    // Links are made to absolute paths, because a relative target would be looked up from the new
    // folder and not from where the test runs. The stages entry is left out: a link of that name
    // would clash with the folder just made.
    for (const auto& e : fs::directory_iterator(data_folder()))
        if (e.path().filename() != "stages")
            fs::create_symlink(fs::absolute(e.path()), data + "/" + e.path().filename().string());
    // The temporary stream is closed at the end of its statement, so the text is in the file
    // before the executable is started.
    for (const auto& [name, text] : stages) std::ofstream(data + "/stages/" + name) << text;
    return data;
}

struct BeatRunOutcome {
    Outcome outcome;
    std::string state;
};

// Runs the executable headless with RITMO_DATA pointing at `data`; the variable is set in the
// test's own process for the child to inherit, and removed afterwards so later tests see the usual
// data. Calls with the same `dir` share one save folder and one state path, so check the status
// before trusting the state text.
BeatRunOutcome play(const TempFolder& dir, const std::string& data, const std::string& room, int steps) {
    const std::string state = dir.file("state.json");
    ::setenv("RITMO_DATA", data.c_str(), 1);
    Outcome o = run_ritmo({"--headless", "--save-dir", dir.file("save"), "--room", room, "--steps",
                           std::to_string(steps), "--state", state},
                          dir);
    ::unsetenv("RITMO_DATA");
    return {o, slurp(state)};
}

// How many instances of `kind` the state file lists.
int count_of(const std::string& json, const std::string& kind) {
    // The quotes and the colon keep a name from matching inside a longer one. Only a brace that
    // opens directly inside the kind's own list counts: in "K":[{"bbox":[0,1]},{}] the braces open
    // at depth 1 twice, the inner bracket at depth 2, and the result is 2.
    const std::size_t at = json.find("\"" + kind + "\":");
    if (at == std::string::npos) return 0;
    std::size_t i = json.find('[', at);
    int depth = 0, count = 0;
    for (; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '[' || c == '{') {
            if (c == '{' && depth == 1) ++count;
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) break;
        }
    }
    return count;
}

// The stage object's counter in the state file, or -1.
double timeline_of(const std::string& json) {
    // The 11 skips the key with its two quotes and colon; atof then stops by itself at the first
    // character that is no part of the number.
    const std::size_t at = json.find("\"timeline\":");
    return at == std::string::npos ? -1 : std::atof(json.c_str() + at + 11);
}

TEST(BeatStageFiles, AShortStageOfOurOwnPlaysFromItsFile) {
    TempFolder dir;
    const std::string cues = slurp(std::string(RITMO_TEST_DIR) + "/game/beatgame/stages/three_cues.cues");
    ASSERT_FALSE(cues.empty());
    const std::string data = data_with_stages(dir, {{"NIVEL_1_MAKE.cues", cues}});
    // The steps before the stage's first frame, as the command line counts them.
    const BeatRunOutcome first = play(dir, data, "R_DEV_BEAT_01", 30);
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.err;
    // The stage does not start counting at step 0, so its offset is measured: if the counter reads
    // 12 after 30 steps, `before` is 18 and the row for frame 45 runs 63 steps. The counter must
    // be above 0 here, or the offset would not be known.
    const double frame_at_30 = timeline_of(first.state);
    ASSERT_GT(frame_at_30, 0) << first.state.substr(0, 400);
    const int before = 30 - static_cast<int>(frame_at_30);
    struct Row {
        int frame, shots, slabs, markers, completions, players;
    };
    // Frames 10 and 11 sit on either side of the first shot. By 45 the slab and its marker are
    // there too, and by 85 the completion has replaced the player while the slab remains. Each row
    // is a new run from the start, not a continuation of the last.
    for (const Row& row : {Row{10, 0, 0, 0, 0, 1}, {11, 1, 0, 0, 0, 1}, {45, 1, 1, 1, 0, 1}, {85, 0, 1, 0, 1, 0}}) {
        const BeatRunOutcome r = play(dir, data, "R_DEV_BEAT_01", before + row.frame);
        ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
        EXPECT_DOUBLE_EQ(timeline_of(r.state), row.frame);
        EXPECT_EQ(count_of(r.state, "O_ENE_03"), row.shots) << row.frame;
        EXPECT_EQ(count_of(r.state, "O_BLOCK_01"), row.slabs) << row.frame;
        EXPECT_EQ(count_of(r.state, "O_BEAT_04"), row.markers) << row.frame;
        EXPECT_EQ(count_of(r.state, "O_GG_new"), row.completions) << row.frame;
        EXPECT_EQ(count_of(r.state, "O_PLAYER_01_new"), row.players) << row.frame;
        EXPECT_EQ(count_of(r.state, "NIVEL_1_MAKE"), 1) << row.frame;
    }
    // The five runs share this save folder, and the last row is the one that reaches the
    // completion. A missing entry reads as 0 and fails like an unfinished stage.
    const IniDocument saved = IniDocument::parse(slurp(dir.file("save") + "/datos.ini"));
    EXPECT_EQ(saved.number("NIVELES", "global.nivel[01]").value_or(0), 1) << "completed";
}

TEST(BeatStageFiles, AFileWithALineThatIsNoCueIsToldAndNotPlayed) {
    TempFolder dir;
    std::string cues = slurp(data_folder() + "/stages/NIVEL_12_MAKE.cues");
    ASSERT_FALSE(cues.empty());
    if (cues.back() != '\n') cues += '\n';
    const int bad_line = static_cast<int>(std::count(cues.begin(), cues.end(), '\n')) + 1;
    cues += "cue 9000 jump 3\n";
    const std::string data = data_with_stages(dir, {{"NIVEL_12_MAKE.cues", cues}});
    const BeatRunOutcome r = play(dir, data, "R_DEV_BEAT_12", 60);
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_NE(r.outcome.err.find("data/stages/NIVEL_12_MAKE.cues:" + std::to_string(bad_line) + ":"), std::string::npos)
        << r.outcome.err;
    // The temporary folder's path ends in "data" as well, so the search above would also match a
    // message with the full path. This check tells the two apart.
    EXPECT_EQ(r.outcome.err.find(data), std::string::npos) << "named as the game's own file";
    // One bad line is enough to keep the whole stage out, though the other lines are good; the
    // room itself still runs with its player.
    EXPECT_EQ(count_of(r.state, "NIVEL_12_MAKE"), 0);
    EXPECT_EQ(count_of(r.state, "O_PLAYER_01_new"), 1);
    EXPECT_EQ(count_of(r.state, "F_ENE_01"), 1);
    EXPECT_EQ(count_of(r.state, "O_ENE_03"), 0) << "the emitters stay idle";
}

TEST(BeatStageFiles, AMissingFileIsToldAndTheStageNotPlayed) {
    TempFolder dir;
    const std::string data = data_with_stages(dir, {});
    const BeatRunOutcome r = play(dir, data, "R_DEV_BEAT_01", 60);
    // A missing cue file is not a failed run: the program exits with 0 and the message on standard
    // error is the only sign of it.
    EXPECT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_NE(r.outcome.err.find("data/stages/NIVEL_1_MAKE.cues"), std::string::npos) << r.outcome.err;
    EXPECT_EQ(count_of(r.state, "NIVEL_1_MAKE"), 0);
    EXPECT_EQ(count_of(r.state, "O_PLAYER_01_new"), 1);
}

}  // namespace
}  // namespace ritmo
