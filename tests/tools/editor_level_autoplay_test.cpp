// The automatic player on a level built in the editor: the files the editor wrote when the
// menu walk EDITOR_LEVELS_WALK saved its level (two hazards on the floor, blocks, a cube
// portal and a jump orb above the path, a turned block), proven at 60 and at 30, and the
// input it finds replayed by the game itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/assets.h"
#ifndef _WIN32
#include "tests/support/ritmo_process.h"   // the game as a child process (fork, setrlimit): POSIX only
#endif
#include "tests/support/scenario.h"
#include "tools/autoplay.h"

namespace ritmo {
namespace {

using testing::TempFolder;
using testing::slurp;

const std::string fixture = std::string(RITMO_TEST_DIR) + "/tools/editor_level";

// A save folder holding the fixture's files, as the editor left them.
void copy_fixture(const TempFolder& to) {
    for (const auto& entry : std::filesystem::directory_iterator(fixture))
        std::filesystem::copy_file(entry.path(), std::filesystem::path(to.path()) / entry.path().filename());
}

std::vector<std::string> file_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a script that a pick keeps.
std::string lines_with(const std::string& script, const std::string& word) {
    std::istringstream in(script);
    std::string out, line;
    while (std::getline(in, line))
        if (line.find(word) != std::string::npos) out += line + "\n";
    return out;
}

struct Found {
    AutoplayTarget course;
    AutoplayResult result;
};

Found prove(const TempFolder& save, int fps, const AutoplayLimits& limits = {}) {
    Found f{AutoplayTarget::saved_level(0, save.path()), {}};
    f.result = autoplay(game_assets(), f.course, fps, limits);
    return f;
}

TEST(AutoplayEditorLevel, FindsAnInputThatTheGameReplaysPastTheRightEdge) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        TempFolder save, work;
        copy_fixture(save);
        const Found f = prove(save, fps);
        ASSERT_TRUE(f.result.completed) << f.result.why;
        EXPECT_FALSE(f.result.choices.empty()) << "the hazards need jumps\n" << f.result.script;
        EXPECT_NE(f.result.script.find(" key_release space\n"), std::string::npos) << "a Space release starts the test";
        EXPECT_TRUE(replay_completes(game_assets(), f.course, fps, f.result.script, f.result.steps));
        EXPECT_EQ(slurp(save.file("0.ini")), slurp(fixture + "/0.ini"));
        EXPECT_EQ(slurp(save.file("levels.ini")), slurp(fixture + "/levels.ini"));
        EXPECT_EQ(file_names(save.path()), file_names(fixture)) << "the search plays a copy of the folder";

#ifndef _WIN32
        // The game itself, as the input file's last line tells it to run.
        const std::string text = replay_file_text(f.course, fps, f.result);
        const std::string steps = std::to_string(f.result.steps);
        ASSERT_NE(text.find("\n# steps " + steps + "\n"), std::string::npos) << text;
        std::ofstream(work.file("level.txt")) << text;
        const testing::Outcome run = testing::run_ritmo(
            {"--headless", "--level", "0", "--save-dir", save.path(), "--fps", std::to_string(fps), "--input",
             work.file("level.txt"), "--steps", steps, "--state", work.file("state.json")},
            work);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string state = slurp(work.file("state.json"));
        EXPECT_NE(state.find("\"R_EDITOR\""), std::string::npos) << state.substr(0, 200);
        EXPECT_NE(state.find("\"O_GG\""), std::string::npos) << "the completion object stands";
        EXPECT_EQ(state.find("\"O_CONTROL_PLAYERS_ALV_XD\""), std::string::npos) << "no body: it left the room";
        EXPECT_EQ(state.find("\"O_MUERTE_01\""), std::string::npos) << "no death";
#endif
    }
}

// What the replay takes for a proof: the input found, and not less of it.
TEST(AutoplayEditorLevel, AReplayWithoutTheJumpsOrTheTestProvesNothing) {
    TempFolder save;
    copy_fixture(save);
    AutoplayLimits no_windows;
    no_windows.margins = false;
    const Found f = prove(save, 60, no_windows);
    ASSERT_TRUE(f.result.completed) << f.result.why;
    struct Case {
        const char* what;
        std::string script;
        bool completes;
    };
    for (const Case& c : {Case{"the input found", f.result.script, true},
                          Case{"the Space alone: the first hazard kills", lines_with(f.result.script, "space"), false},
                          Case{"the jumps with no test started", lines_with(f.result.script, " 0 "), false},
                          Case{"nothing", "", false}}) {
        EXPECT_EQ(replay_completes(game_assets(), f.course, 60, c.script, f.result.steps + 600), c.completes)
            << c.what << "\n" << c.script;
    }
}

}  // namespace
}  // namespace ritmo
