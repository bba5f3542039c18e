// The later bodies' development room as the command line plays it, through the start
// room: with no input the cube dies before the first portal; the committed inputs take
// the player through the spider, the voider, the legacy cube and the robot it becomes,
// back to the cube after each, the spider on the ceiling and the voider under the floor
// on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

constexpr const char* room = "R_DEV_BODIES";

struct Rate {
    const char* file;
    int fps;
};
constexpr Rate rates[] = {{"R_DEV_BODIES.txt", 60}, {"R_DEV_BODIES-30.txt", 30}};

void enter(Scenario& s) {
    s.start(first_game_room());
    ASSERT_TRUE(s.step_until([&] { return s.room() == room && s.first(k::O_PLAYER_01); }, 100));
}

TEST(DevBodies, WithNoInputTheCubeDiesBeforeTheFirstPortal) {
    for (const Rate& r : rates) {
        Scenario s(1, r.fps, room);
        enter(s);
        const Instance* portal = s.first(k::OBJ_SPIDER_PORTAL);
        ASSERT_NE(portal, nullptr);
        ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_MUERTE_01); }, 400)) << r.fps;
        EXPECT_LT(s.first(k::O_MUERTE_01)->x, portal->x - 100) << r.fps;
        EXPECT_FALSE(s.world().exists(k::P_SPIDER_NORMAL)) << r.fps;
    }
}

TEST(DevBodies, TheInputsRideEachBodyInTheOrderOfThePortals) {
    for (const Rate& r : rates) {
        const testing::ReplayInput input = testing::read_replay(r.file);
        Scenario s(1, r.fps, room);
        s.script(input.script);
        enter(s);
        World& w = s.world();
        std::vector<int> seen;
        bool spider_on_ceiling = false, voider_under_floor = false;
        while (static_cast<int>(w.step_count()) < input.steps && !w.exists(k::O_GG)) {
            s.step(10);
            ASSERT_FALSE(w.exists(k::O_MUERTE_01)) << r.file << ": a death by step " << w.step_count();
            const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body) continue;
            if (seen.empty() || seen.back() != body->kind()) seen.push_back(body->kind());
            const bool reversed = real_eq(s.g().gravedad[0], -1);
            // The ceiling's underside is at 50, the floor's top at 400 and its underside at 450.
            if (body->kind() == k::P_SPIDER_NORMAL) spider_on_ceiling = spider_on_ceiling || (reversed && body->y < 100);
            if (body->kind() == k::P_VOIDER_NORMAL) voider_under_floor = voider_under_floor || (reversed && body->y > 450);
        }
        EXPECT_EQ(seen, (std::vector<int>{k::O_PLAYER_01, k::P_SPIDER_NORMAL, k::O_PLAYER_01, k::P_VOIDER_NORMAL,
                                          k::O_PLAYER_01, k::O_PLAYER_08, k::O_PLAYER_07, k::O_PLAYER_01}))
            << r.file;
        EXPECT_TRUE(spider_on_ceiling) << r.file << ": the spider runs on the ceiling under reversed gravity";
        EXPECT_TRUE(voider_under_floor) << r.file << ": the voider runs under the floor under reversed gravity";
        EXPECT_TRUE(w.exists(k::O_GG)) << r.file << ": the level end was reached";
    }
}

}  // namespace
}  // namespace ritmo
