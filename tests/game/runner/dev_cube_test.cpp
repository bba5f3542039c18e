// The cube's development room as the command line plays it, through the start room: with
// no input the cube dies on the first spike and the room starts again 60 steps later;
// the committed input files play it to the level end at both rates.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// The x of the first spike's cell.
constexpr double first_spike = 800;

TEST(DevCube, WithNoInputTheCubeDiesOnTheFirstSpikeAndTheRoomStartsAgain) {
    for (int fps : {60, 30}) {
        Scenario s(1, fps, "R_DEV_CUBE");
        s.start(first_game_room());
        ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_MUERTE_01); }, 400)) << fps;
        const Instance& death = *s.first(k::O_MUERTE_01);
        EXPECT_GT(death.x, first_spike - 60) << fps;
        EXPECT_LT(death.x, first_spike + 50) << fps;
        s.step(59);
        EXPECT_TRUE(s.world().exists(k::O_MUERTE_01)) << fps;
        EXPECT_FALSE(s.first(k::O_PLAYER_01)) << fps;
        s.step();
        EXPECT_FALSE(s.world().exists(k::O_MUERTE_01)) << fps << ": the room started again";
        ASSERT_TRUE(s.first(k::O_PLAYER_01)) << fps;
        EXPECT_LT(s.first(k::O_PLAYER_01)->x, 200) << fps << ": back at the start";
        EXPECT_EQ(s.room(), "R_DEV_CUBE");
    }
}

TEST(DevCube, TheCommittedInputsPlayItToTheLevelEnd) {
    for (auto [file, fps] : {std::pair{"R_DEV_CUBE.txt", 60}, {"R_DEV_CUBE-30.txt", 30}}) {
        std::ifstream in(data_folder() + "/replays/" + file);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string script = text.str();
        const std::size_t at = script.rfind("# steps ");
        ASSERT_NE(at, std::string::npos) << file << " ends with its step count";
        const int steps = std::stoi(script.substr(at + 8));

        Scenario s(1, fps, "R_DEV_CUBE");
        s.script(script);
        s.start(first_game_room());
        for (int n = 0; n < steps; ++n) {
            s.step();
            ASSERT_FALSE(s.world().exists(k::O_MUERTE_01)) << file << ": a death at step " << s.world().step_count();
        }
        EXPECT_EQ(s.room(), "R_DEV_CUBE") << file;
        EXPECT_TRUE(s.world().exists(k::O_GG)) << file << ": the level end was reached";
        EXPECT_FALSE(s.world().exists(k::OBJ_300_LEVEL_END)) << file;
        EXPECT_TRUE(s.first(k::O_PLAYER_01)) << file << ": and the cube plays on";
    }
}

}  // namespace
}  // namespace ritmo
