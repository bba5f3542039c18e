// The vehicles in a real SDL window, played by the clicks of the committed input: each
// vehicle shows its own icon and never two at once, the ship tilting, the UFO unturned,
// the ball rolling, the swing swapping its picture with gravity, the robot walking and
// showing its flight picture while it boosts. Clicks go through SDL's queue as the
// system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "engine/base/real.h"
#include "engine/io/files.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

std::string video_driver() {
    const char* v = std::getenv("RITMO_TEST_VIDEO");
    return v && *v ? v : "dummy";
}

void push_click(WindowApp& app, bool down) {
    int w, h;
    SDL_GetWindowSize(app.window(), &w, &h);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = w / 2, e.button.y = h / 2;
    SDL_PushEvent(&e);
}

// The input file's presses and releases by step: true a press.
std::map<int, bool> clicks_of(const std::string& file, int& steps) {
    std::ifstream in(data_folder() + "/replays/" + file);
    std::map<int, bool> clicks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# steps ", 0) == 0) steps = std::stoi(line.substr(8));
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int step;
        std::string what;
        words >> step >> what;
        clicks[step] = what == "press";
    }
    return clicks;
}

constexpr int icon_kinds[] = {k::O_CUBE_PRIMARIO,  k::O_NAVE_PRIMARIO, k::O_UFO_PRIMARIO,  k::O_GRAVITY_PRIMARIO,
                              k::O_WAVE_PRIMARIO,  k::O_SWING_PRIMARIO, k::O_ROBOT_PRIMARIO, k::O_ARANA_PRIMARIO};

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

TEST(VehiclesWindow, EachVehicleShowsItsOwnIconAsItMoves) {
    setenv("SDL_VIDEODRIVER", video_driver().c_str(), 1);
    testing::TempFolder save;
    set_save_folder(save.path());
    Services services = Services::null();
    WindowOptions opt;
    opt.sound = false;
    opt.vsync = false;
    opt.room = "R_DEV_VEHICLES";
    std::string error;
    auto app = WindowApp::open(opt, services, game_window_hooks(), error);
    ASSERT_TRUE(app) << error;
    World& w = app->world();
    int steps = 0;
    const std::map<int, bool> clicks = clicks_of("R_DEV_VEHICLES.txt", steps);
    ASSERT_GT(steps, 0);

    std::set<int> bodies;
    std::set<double> ship_angles, ball_angles;
    std::set<int> swing_frames, robot_frames;
    bool ufo_unturned = true, robot_flew = false;
    while (static_cast<int>(w.step_count()) < steps) {
        const int next = static_cast<int>(w.step_count()) + 1;
        if (const auto c = clicks.find(next); c != clicks.end()) push_click(*app, c->second);
        ASSERT_TRUE(app->frame(1.0 / 60));
        ASSERT_FALSE(w.exists(k::O_MUERTE_01)) << "a death at step " << w.step_count();
        int icons = 0;
        for (int kind : icon_kinds) icons += w.count(kind);
        ASSERT_LE(icons, 1) << "two icons at step " << w.step_count();
        const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
        if (!body || w.room().name != "R_DEV_VEHICLES") continue;
        bodies.insert(body->kind());
        const Instance* icon = w.first(icon_of(body->kind()));
        if (!icon) continue;
        switch (body->kind()) {
            case k::O_PLAYER_02: ship_angles.insert(icon->image_angle); break;
            case k::O_PLAYER_03: ufo_unturned = ufo_unturned && real_eq(icon->image_angle, 0); break;
            case k::O_PLAYER_04: ball_angles.insert(icon->image_angle); break;
            case k::O_PLAYER_06: swing_frames.insert(static_cast<int>(icon->image_index)); break;
            case k::O_PLAYER_07:
                robot_frames.insert(static_cast<int>(icon->image_index));
                robot_flew = robot_flew || icon->sprite_index == spr::S_ROBOT_01_VUELA;
                break;
        }
    }
    EXPECT_EQ(bodies.size(), 6u) << "the cube and the five vehicles";
    EXPECT_GT(ship_angles.size(), 5u) << "the ship tilts";
    EXPECT_TRUE(ufo_unturned);
    EXPECT_GT(ball_angles.size(), 20u) << "the ball rolls";
    EXPECT_TRUE(swing_frames.count(1) && swing_frames.count(2)) << "the swing's pair of pictures";
    EXPECT_GE(robot_frames.size(), 3u) << "the robot walks";
    EXPECT_TRUE(robot_flew) << "and shows its flight";
    EXPECT_TRUE(w.exists(k::O_GG)) << "the level end";
    app.reset();
    SDL_Quit();
    set_save_folder("");
}

}  // namespace
}  // namespace ritmo
