// The vehicles in a real SDL window, played by the clicks of the committed input: each
// vehicle shows its own icon and never two at once, the ship tilting, the UFO unturned,
// the ball rolling, the swing swapping its picture with gravity, the robot walking and
// showing its flight picture while it boosts. Clicks go through SDL's queue as the
// system would deliver them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/real.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"
#include "tests/support/game_window.h"
#include "tests/support/replay_input.h"

namespace ritmo {
namespace {

// The input's presses and releases by step: true a press.
std::map<int, bool> clicks_of(const std::string& script) {
    // Blank lines and lines starting with # are skipped; the rest are read as a step number and a
    // word. "40 press" stores true under 40, and any word other than press stores false. A later
    // line for the same step replaces the earlier one.
    std::istringstream in(script);
    std::map<int, bool> clicks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int step;
        std::string what;
        words >> step >> what;
        clicks[step] = what == "press";
    }
    return clicks;
}

// The kinds counted together for the one-icon limit. The wave and spider icons are included
// although icon_of never returns them, so a stray one beside the current vehicle's icon would also
// fail the test.
constexpr int icon_kinds[] = {k::O_CUBE_PRIMARIO,  k::O_NAVE_PRIMARIO, k::O_UFO_PRIMARIO,  k::O_GRAVITY_PRIMARIO,
                              k::O_WAVE_PRIMARIO,  k::O_SWING_PRIMARIO, k::O_ROBOT_PRIMARIO, k::O_ARANA_PRIMARIO};

// Maps a body's concrete kind to the icon expected with it. O_PLAYER_07 has no case of its own and
// reaches the robot icon through the default, as would any unlisted body.
int icon_of(int body) {
    switch (body) {
        case k::O_PLAYER_01: return k::O_CUBE_PRIMARIO;
        case k::O_PLAYER_02: return k::O_NAVE_PRIMARIO;
        case k::O_PLAYER_03: return k::O_UFO_PRIMARIO;
        case k::O_PLAYER_04: return k::O_GRAVITY_PRIMARIO;
        case k::O_PLAYER_06: return k::O_SWING_PRIMARIO;
        default: return k::O_ROBOT_PRIMARIO;
    }
}

// Replays the recorded clicks while sampling the current body and its icon after each frame. The
// observations pile up in sets and flags and are judged after the loop, because no single frame
// can show movement. A death or a second icon stops the run at once.
TEST(VehiclesWindow, EachVehicleShowsItsOwnIconAsItMoves) {
    testing::GameWindow win("R_DEV_VEHICLES");
    ASSERT_TRUE(win.app) << win.error;
    World& w = win.world();
    const testing::ReplayInput input = testing::read_replay("R_DEV_VEHICLES.txt");
    const int steps = input.steps;
    const std::map<int, bool> clicks = clicks_of(input.script);
    ASSERT_GT(steps, 0);

    std::set<int> bodies;
    std::set<double> ship_angles, ball_angles;
    std::set<int> swing_frames, robot_frames;
    bool ufo_unturned = true, robot_flew = false;
    while (static_cast<int>(w.step_count()) < steps) {
        // Clicks are keyed by the step about to run, so one recorded for step 40 is pushed while
        // the count is still 39, ahead of the frame that handles it.
        const int next = static_cast<int>(w.step_count()) + 1;
        if (const auto c = clicks.find(next); c != clicks.end()) testing::push_click(*win.app, c->second);
        ASSERT_TRUE(win.app->frame(1.0 / 60));
        ASSERT_FALSE(w.exists(k::O_MUERTE_01)) << "a death at step " << w.step_count();
        int icons = 0;
        for (int kind : icon_kinds) icons += w.count(kind);
        ASSERT_LE(icons, 1) << "two icons at step " << w.step_count();
        const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
        // Frames without a body, or in another room, add no observations, but the death and icon
        // checks above have already covered them.
        if (!body || w.room().name != "R_DEV_VEHICLES") continue;
        // Recorded before the icon lookup, so a body counts as seen even on a frame where its icon
        // is absent.
        bodies.insert(body->kind());
        const Instance* icon = w.first(icon_of(body->kind()));
        if (!icon) continue;
        switch (body->kind()) {
            case k::O_PLAYER_02: ship_angles.insert(icon->image_angle); break;
            // Once one turned frame is seen this stays false, whereas the other vehicles only need
            // enough distinct values over the run.
            case k::O_PLAYER_03: ufo_unturned = ufo_unturned && real_eq(icon->image_angle, 0); break;
            case k::O_PLAYER_04: ball_angles.insert(icon->image_angle); break;
            case k::O_PLAYER_06: swing_frames.insert(static_cast<int>(icon->image_index)); break;
            case k::O_PLAYER_07:
                robot_frames.insert(static_cast<int>(icon->image_index));
                robot_flew = robot_flew || icon->sprite_index == spr::S_ROBOT_01_VUELA;
                break;
        }
    }
    // The six are O_PLAYER_01, 02, 03, 04, 06 and 07; a replay that misses one vehicle, or meets
    // an extra kind, fails here.
    EXPECT_EQ(bodies.size(), 6u) << "the cube and the five vehicles";
    EXPECT_GT(ship_angles.size(), 5u) << "the ship tilts";
    EXPECT_TRUE(ufo_unturned);
    EXPECT_GT(ball_angles.size(), 20u) << "the ball rolls";
    // Both picture 1 and picture 2 must have appeared; other indices are tolerated.
    EXPECT_TRUE(swing_frames.count(1) && swing_frames.count(2)) << "the swing's pair of pictures";
    EXPECT_GE(robot_frames.size(), 3u) << "the robot walks";
    EXPECT_TRUE(robot_flew) << "and shows its flight";
    EXPECT_TRUE(w.exists(k::O_GG)) << "the level end";
}

}  // namespace
}  // namespace ritmo
