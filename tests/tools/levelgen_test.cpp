// The level generator: the same rooms made twice write the same files, byte for byte: the
// room, its inputs at 60 and 30 and, in a coin level, its coins' run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/scenario.h"
#include "tools/levelgen.h"

namespace ritmo {
namespace {

using testing::slurp;

// Makes the rooms into a fresh data folder, with assets of their own so that the rooms
// made the first time are not among them the second.
void make_into(const std::string& data, const char* const* rooms, int n) {
    std::filesystem::create_directories(data + "/rooms");
    std::filesystem::create_directories(data + "/replays");
    std::unique_ptr<GameAssets> assets = load_game_assets();
    for (int i = 0; i < n; ++i) ASSERT_TRUE(make_level(*assets, data, rooms[i], 8).kept) << rooms[i];
}

TEST(LevelGenerator, TwoRunsWriteTheSameFiles) {
    // The story walk and a world level with its coins and save points: the two shortest.
    const char* const rooms[] = {"R_STORY_01", "LVL_01_WORLD_02"};
    testing::TempFolder dir;
    make_into(dir.file("first"), rooms, 2);
    make_into(dir.file("second"), rooms, 2);
    for (const char* room : rooms) {
        for (const char* ending : {".room", ".txt", "-30.txt", "-coins.txt"}) {
            const std::string file = std::string(ending[1] == 'r' ? "/rooms/" : "/replays/") + room + ending;
            const std::string a = slurp(dir.file("first") + file), b = slurp(dir.file("second") + file);
            // Only the world level has coins, and so a coins' run.
            EXPECT_EQ(a.empty(), std::string(ending) == "-coins.txt" && std::string(room) == "R_STORY_01") << file;
            EXPECT_EQ(a, b) << file;
        }
    }
}

}  // namespace
}  // namespace ritmo
