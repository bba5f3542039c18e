// The wave's development room as the command line plays it, through the start room: with
// no input the cube dies before the wave portal; the committed inputs fly the wave
// through its corridor, under reversed gravity and at the smallest size on the way, and
// back to the cube, which leaves nothing of the wave behind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

constexpr const char* room = "R_DEV_WAVE";

void enter(Scenario& s) {
    s.start(first_game_room());
    ASSERT_TRUE(s.step_until([&] { return s.room() == room && s.first(k::O_PLAYER_01); }, 100));
}

TEST(DevWave, WithNoInputTheCubeDiesBeforeTheWavePortal) {
    for (int fps : {60, 30}) {
        Scenario s(1, fps, room);
        enter(s);
        const double portal = s.first(k::OBJ_77_WAVE_PORTAL)->x;
        ASSERT_TRUE(s.step_until([&] { return s.world().exists(k::O_MUERTE_01); }, 400)) << fps;
        EXPECT_LT(s.first(k::O_MUERTE_01)->x, portal) << fps;
        EXPECT_FALSE(s.world().exists(k::O_PLAYER_05)) << fps;
    }
}

// Every step of contact with a gravity portal clears the trail, and so does every step
// of contact with the wave portal, which makes the wave again.
bool at_a_portal_that_clears(const World& w, const Instance& body) {
    for (int kind : {k::OBJ_38_GRAVITY_NORMAL, k::OBJ_39_GRAVITY_REVERSED, k::OBJ_77_WAVE_PORTAL})
        if (w.place_meeting(body, body.x, body.y, kind)) return true;
    return false;
}

TEST(DevWave, TheInputsFlyTheWaveThroughItsCorridorAndBackToTheCube) {
    for (auto [file, fps] : {std::pair{"R_DEV_WAVE.txt", 60}, {"R_DEV_WAVE-30.txt", 30}}) {
        const std::string script = testing::read_replay(file).script;
        const std::size_t at = script.rfind("# steps ");
        ASSERT_NE(at, std::string::npos) << file;
        const int steps = std::stoi(script.substr(at + 8));
        Scenario s(1, fps, room);
        s.script(script);
        enter(s);
        World& w = s.world();
        std::vector<int> bodies;
        bool reversed = false, smallest = false, back_to_cube = false;
        while (static_cast<int>(w.step_count()) < steps && !w.exists(k::O_GG)) {
            s.step(10);
            ASSERT_FALSE(w.exists(k::O_MUERTE_01)) << file << ": a death by step " << w.step_count();
            const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (!body) continue;
            if (bodies.empty() || bodies.back() != body->kind()) bodies.push_back(body->kind());
            const bool wave = body->kind() == k::O_PLAYER_05;
            if (wave) {
                if (!at_a_portal_that_clears(w, *body)) {
                    EXPECT_GT(w.count(k::O_WAVE_LINE), 0) << file << ": no trail at step " << w.step_count();
                }
                reversed = reversed || real_eq(s.g().gravedad[0], -1);
                smallest = smallest || real_eq(s.g().teni[0], 0.25);
            }
            if (bodies.size() >= 3) back_to_cube = true;
            if (back_to_cube) {
                EXPECT_EQ(w.count_including_inactive(k::O_WAVE_LINE), 0) << file << " at step " << w.step_count();
                EXPECT_FALSE(w.exists_including_inactive(k::O_WAVE_PRIMARIO)) << file << " at step " << w.step_count();
            }
        }
        EXPECT_EQ(bodies, (std::vector<int>{k::O_PLAYER_01, k::O_PLAYER_05, k::O_PLAYER_01})) << file;
        EXPECT_TRUE(reversed) << file << ": the wave flew under reversed gravity";
        EXPECT_TRUE(smallest) << file << ": and at the smallest size";
        EXPECT_TRUE(back_to_cube) << file;
        EXPECT_TRUE(w.exists(k::O_GG)) << file << ": the level end was reached";
    }
}

}  // namespace
}  // namespace ritmo
