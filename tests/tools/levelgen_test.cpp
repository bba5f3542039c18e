// The level generator: the same rooms made twice write the same files, byte for byte: the
// room, its inputs at 60 and 30 and, in a coin level, its coins' run; and they are the
// committed ones, scenery and all.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/scenario.h"
#include "tools/levelgen.h"
#include "tools/packs.h"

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

// How many decorations and lasers a room file's scenery places.
struct Scenery {
    int decorations = 0, lasers = 0;
};

Scenery scenery_of(const std::string& room_text) {
    static const std::set<std::string> decorations = {"O_DECO_001", "O_08", "O_C_QUILLON_04", "O_C_QUILLON_08"};
    static const std::set<std::string> lasers = {"O_LASERS_XD", "O_LASERS_ENSIMA", "O_LASERS_RODANDO__V"};
    Scenery out;
    std::istringstream in(room_text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string statement, kind;
        if (!(words >> statement >> kind) || statement != "instance") continue;
        out.decorations += decorations.count(kind) ? 1 : 0;
        out.lasers += lasers.count(kind) ? 1 : 0;
    }
    return out;
}

// A room made is the committed one, its scenery with it, and its inputs (the coins' run
// too, where the level has coins) the committed inputs.
void expect_committed(const std::string& made, const std::string& room, bool with_lasers) {
    SCOPED_TRACE(room);
    const std::string text = slurp(made + "/rooms/" + room + ".room");
    EXPECT_EQ(text, slurp(data_folder() + "/rooms/" + room + ".room"));
    const Scenery s = scenery_of(text);
    EXPECT_GE(s.decorations, 1);
    EXPECT_EQ(s.lasers > 0, with_lasers);
    for (const char* ending : {".txt", "-30.txt", "-coins.txt"})
        EXPECT_EQ(slurp(made + "/replays/" + room + ending), slurp(data_folder() + "/replays/" + room + ending)) << ending;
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
        expect_committed(dir.file("first"), room, false);
    }
}

// Threads that keep every core of the machine busy while they stand.
class BusyMachine {
public:
    BusyMachine() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            spinning_.emplace_back([this] {
                volatile unsigned long spun = 0;
                while (!stop_.load(std::memory_order_relaxed)) spun = spun + 1;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : spinning_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> spinning_;
};

// The searches count the steps they simulate and read no clock: a machine busy beside the
// generator, which slows every search, changes none of its files.
TEST(LevelGenerator, AMachineBusyBesideItChangesNoByte) {
    const char* const rooms[] = {"R_STORY_01", "LVL_01_WORLD_02"};
    testing::TempFolder dir;
    make_into(dir.file("quiet"), rooms, 2);
    {
        BusyMachine busy;
        make_into(dir.file("busy"), rooms, 2);
    }
    for (const char* room : rooms)
        for (const char* ending : {".room", ".txt", "-30.txt", "-coins.txt"}) {
            const std::string file = std::string(ending[1] == 'r' ? "/rooms/" : "/replays/") + room + ending;
            EXPECT_EQ(slurp(dir.file("quiet") + file), slurp(dir.file("busy") + file)) << file;
        }
}

// A level whose every course of the plan's length outlasts its track at 30 is laid again a
// bar shorter, its runs within the track: the committed one, its header a bar short of the
// plan's beats.
TEST(LevelGenerator, ALevelWhoseCoursesOutlastItsTrackIsLaidABarShorter) {
    const char* const rooms[] = {"QL_ONE_UP"};
    testing::TempFolder dir;
    make_into(dir.file("made"), rooms, 1);
    expect_committed(dir.file("made"), rooms[0], true);
    int beats = 0;
    double tempo = 0;
    const std::string text = slurp(dir.file("made") + "/rooms/QL_ONE_UP.room");
    ASSERT_EQ(std::sscanf(text.c_str(), "# QL_ONE_UP: a course of the QL pack, %d beats of its track (%lf", &beats, &tempo), 2)
        << text.substr(0, 200);
    EXPECT_EQ(beats, std::lround(level_plan("QL_ONE_UP").seconds * tempo / 60) - 4);
}

// The hard level, the longest: lasers in its scenery.
TEST(LevelGenerator, TheHardLevelIsTheCommittedOneWithItsScenery) {
    const char* const rooms[] = {"LVL_01_WORLD_08"};
    testing::TempFolder dir;
    make_into(dir.file("made"), rooms, 1);
    expect_committed(dir.file("made"), rooms[0], true);
}

}  // namespace
}  // namespace ritmo
