// The generator's courses on their tracks' sections: a classic level is kept (proven at 60
// and 30 within its pack's row), its room names its sections from the intro to the
// finale in order along the room, stands ground above the base floor, and comes out the
// same bytes when made again, the committed room's; the hard level's walk is kept too.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/scenario.h"
#include "tools/course_plan.h"
#include "tools/levelgen.h"

namespace ritmo {
namespace {

using testing::slurp;

std::string made_room(const std::string& data, const std::string& room) {
    std::filesystem::create_directories(data + "/rooms");
    std::filesystem::create_directories(data + "/replays");
    std::unique_ptr<GameAssets> assets = load_game_assets();
    EXPECT_TRUE(make_level(*assets, data, room, 8).kept) << room;
    return slurp(data + "/rooms/" + room + ".room");
}

TEST(CourseSections, AClassicLevelIsKeptOnItsTracksSections) {
    const std::string room = "QL_WILDFIRE";
    testing::TempFolder dir;
    const std::string text = made_room(dir.file("first"), room);
    ASSERT_FALSE(text.empty());
    std::istringstream in(text);
    std::vector<std::string> names;
    int last_end = -1, raised = 0;
    for (std::string line; std::getline(in, line);) {
        std::string name;
        int x0 = 0, x1 = 0;
        if (read_section_comment(line, name, x0, x1)) {
            names.push_back(name);
            EXPECT_LT(x0, x1) << line;
            if (last_end >= 0) EXPECT_EQ(x0, last_end) << "each section from the last one's end: " << line;
            last_end = x1;
        }
        std::istringstream words(line);
        std::string statement, kind;
        int x = 0, y = 0;
        if (words >> statement >> kind >> x >> y && statement == "instance" && kind == "OBJ_0_SOLID" && y > 100 &&
            y < 400)
            ++raised;
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "intro");
    EXPECT_EQ(names.back(), "finale");
    EXPECT_NE(std::find(names.begin(), names.end(), "drop"), names.end());
    EXPECT_GT(raised, 0) << "ground above the base floor";
    EXPECT_TRUE(std::filesystem::exists(dir.file("first") + "/replays/" + room + "-30.txt"));
    EXPECT_EQ(text, slurp(data_folder() + "/rooms/" + room + ".room")) << "the committed room";
    EXPECT_EQ(made_room(dir.file("second"), room), text);
    EXPECT_EQ(slurp(dir.file("second") + "/replays/" + room + ".txt"), slurp(dir.file("first") + "/replays/" + room + ".txt"));
}

TEST(CourseSections, TheHardWalkIsKeptWithNoSpeedChanger) {
    // A walk keeps its room's pace whatever a changer says, and stops at a block's face
    // until it jumps: the course lays none, and its presses are counted over the time the
    // course runs, not the longer walk that waits.
    const std::string room = "LVL_01_WORLD_08";
    testing::TempFolder dir;
    const std::string text = made_room(dir.file("data"), room);
    ASSERT_FALSE(text.empty());
    for (const char* changer : {"OBJ_82_SPEED_1", "OBJ_83_SPEED_2", "OBJ_84_SPEED_3", "OBJ_85_SPEED_4"})
        EXPECT_EQ(text.find(changer), std::string::npos) << changer;
}

}  // namespace
}  // namespace ritmo
