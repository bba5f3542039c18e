// The development rooms of the speed changers, the orbs and the pads as the command line
// plays them, through the start room, with their committed input files at both rates:
// the cube reaches the level end alive and the run stands as each room promises at the
// step its file names.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/contacts/o_act.h"
#include "game/game.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

using Replay = testing::ReplayInput;
using testing::read_replay;

// What a room promises at its last step; `x_before` is the runner's x 20 steps earlier.
using Promise = std::function<void(Scenario& s, double x_before)>;
// Watches every step of the run.
using Watch = std::function<void(Scenario& s)>;

void play(const std::string& room, const Promise& promise, const Watch& watch = {}) {
    for (auto [suffix, fps] : {std::pair{".txt", 60}, {"-30.txt", 30}}) {
        const std::string file = room + suffix;
        SCOPED_TRACE(file);
        const Replay r = read_replay(file);
        ASSERT_GT(r.steps, 20);
        Scenario s(1, fps, room);
        s.script(r.script);
        s.start(first_game_room());
        double x_before = 0;
        for (int n = 0; n < r.steps; ++n) {
            s.step();
            ASSERT_FALSE(s.world().exists(k::O_MUERTE_01)) << "a death at step " << s.world().step_count();
            if (n == r.steps - 21) x_before = s.first(k::object294)->x;
            if (watch) watch(s);
        }
        ASSERT_EQ(s.room(), room);
        EXPECT_TRUE(s.world().exists(k::O_GG)) << "the level end was reached";
        EXPECT_TRUE(s.first(k::O_RESPLANDOR_XD)) << "the room's glow";
        promise(s, x_before);
    }
}

TEST(DevElements, TheSpeedRoomRunsThroughEveryTierAndEndsStandingInTheStop) {
    std::vector<double> factors;
    play(
        "R_DEV_SPEED",
        [&](Scenario& s, double x_before) {
            EXPECT_DOUBLE_EQ(s.g().velocidad[0], 0);
            EXPECT_DOUBLE_EQ(s.g().valocidad[1], 3);
            EXPECT_DOUBLE_EQ(s.first(k::object294)->x, x_before) << "standing for 20 steps";
            EXPECT_EQ(factors, (std::vector<double>{1, 0.25, 0.5, 1, 2, 3, 4, 5, 1, 0}));
            factors.clear();
        },
        [&](Scenario& s) {
            if (factors.empty() || factors.back() != s.g().velocidad[0]) factors.push_back(s.g().velocidad[0]);
        });
}

TEST(DevElements, ThePadsRoomTurnsGravityAndTheRunOverAndBack) {
    // What the pads left on the way: reversed gravity (118, until 119), the run turned
    // left (124, until 123), the rise (464, until the ceiling) and its flame.
    bool reversed = false, left = false, rose = false, flame = false;
    play(
        "R_DEV_PADS",
        [&](Scenario& s, double) {
            EXPECT_DOUBLE_EQ(s.g().gravedad[0], 1);
            EXPECT_DOUBLE_EQ(s.g().dimension[0], 0);
            EXPECT_TRUE(reversed && left && rose && flame);
            EXPECT_EQ(s.world().count_including_inactive(k::OBJ_118_PAD_FLIP) +
                          s.world().count_including_inactive(k::OBJ_464_PAD_RISE),
                      2)
                << "the pads stay, asleep behind the view";
            reversed = left = rose = flame = false;
        },
        [&](Scenario& s) {
            reversed |= s.g().gravedad[0] == -1;
            left |= s.g().dimension[0] == 1;
            rose |= s.g().modo[0] == 1;
            flame |= s.world().exists(k::O_FLAMITA_XD);
        });
}

// The orbs of the room, each met once: a second 102 gives the sixth flip.
constexpr int room_orbs[] = {k::OBJ_99_ORB_JUMP,      k::OBJ_100_ORB_JUMP_LOW,  k::OBJ_101_ORB_JUMP_HIGH, k::OBJ_102_ORB_FLIP,
                             k::OBJ_103_ORB_FLIP_PUSH, k::OBJ_104_ORB_PUSH_DOWN, k::OBJ_107_ORB_JUMP_LEFT, k::OBJ_108_ORB_JUMP_RIGHT,
                             k::OBJ_109_ORB_FLIP_LEFT, k::OBJ_110_ORB_FLIP_RIGHT, k::OBJ_111_ORB_JUMP_TOP, k::OBJ_112_ORB_FLIP_JUMP};

TEST(DevElements, TheOrbsRoomTakesEveryOrbWithAPressAndEndsAsItBegan) {
    std::set<std::uint64_t> spent;   // the latched orbs that acted, by id
    bool rose = false, dashed = false, left = false;
    int flips = 0;
    double gravity = 1;
    play(
        "R_DEV_ORBS",
        [&](Scenario& s, double) {
            EXPECT_DOUBLE_EQ(s.g().gravedad[0], 1);
            EXPECT_DOUBLE_EQ(s.g().dimension[0], 0);
            EXPECT_DOUBLE_EQ(s.g().modo[0], 0);
            EXPECT_EQ(spent.size(), 13u) << "every latched orb, the two 102 among them";
            EXPECT_TRUE(rose && dashed && left);
            EXPECT_EQ(flips, 6);
            spent.clear();
            rose = dashed = left = false;
            flips = 0;
            gravity = 1;
        },
        [&](Scenario& s) {
            for (int kind : room_orbs)
                for (const Instance* orb : s.instances(kind))
                    if (!element_armed(*orb)) spent.insert(orb->id());
            rose |= s.g().modo[0] == 1;
            dashed |= s.g().modo[0] == 2;
            left |= s.g().dimension[0] == 1;
            if (s.g().gravedad[0] != gravity) ++flips;
            gravity = s.g().gravedad[0];
        });
}

TEST(DevElements, WithoutInputTheCubeNeverReachesTheOrbsRoomsLevelEnd) {
    for (auto [file, fps] : {std::pair{"R_DEV_ORBS.txt", 60}, {"R_DEV_ORBS-30.txt", 30}}) {
        Scenario s(1, fps, "R_DEV_ORBS");
        s.start(first_game_room());
        const int steps = read_replay(file).steps;
        for (int n = 0; n < steps; ++n) {
            s.step();
            ASSERT_FALSE(s.world().exists(k::O_GG)) << file << " at step " << n;
        }
        EXPECT_EQ(s.room(), "R_DEV_ORBS");
    }
}

TEST(DevElements, TheStateFileListsTheLatchOfEachElementAndTheBodysSpeedAndSize) {
    Scenario s(1, 60, "R_DEV_ORBS");
    s.start(first_game_room());
    s.step(40);
    const std::string dump = s.world().state_json();
    // The list of one kind, from its name to the end of its array.
    auto list_of = [&](const std::string& kind) {
        const std::size_t at = dump.find("\"" + kind + "\"");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find("}]", at) - at);
    };
    for (const char* element : {"OBJ_99_ORB_JUMP", "OBJ_116_PAD_JUMP_LOW", "OBJ_33_HAZARD"})
        EXPECT_NE(list_of(element).find("\"act\""), std::string::npos) << element;
    const std::string cube = list_of("O_PLAYER_01");
    EXPECT_NE(cube.find("\"vspeed\""), std::string::npos) << cube;
    EXPECT_NE(cube.find("\"tamano\""), std::string::npos) << cube;
}

}  // namespace
}  // namespace ritmo
