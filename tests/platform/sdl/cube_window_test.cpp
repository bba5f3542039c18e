// The cube in a real SDL window: a click anywhere on the picture jumps it, it spins in
// the air and lands square, and with no more clicks it dies on the first spike and the
// room starts again. Events go through SDL's queue as the system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/game_hooks.h"
#include "engine/base/real.h"
#include "engine/io/files.h"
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
    e.button.x = w / 2, e.button.y = h / 2;   // the middle of the picture
    SDL_PushEvent(&e);
}

TEST(CubeWindow, AClickJumpsTheCubeAndASpikeStartsTheRoomAgain) {
    setenv("SDL_VIDEODRIVER", video_driver().c_str(), 1);
    testing::TempFolder save;
    set_save_folder(save.path());
    Services services = Services::null();
    WindowOptions opt;
    opt.sound = false;
    opt.vsync = false;
    opt.room = "R_DEV_CUBE";
    std::string error;
    auto app = WindowApp::open(opt, services, game_window_hooks(), error);
    ASSERT_TRUE(app) << error;
    World& w = app->world();
    auto frame = [&] { ASSERT_TRUE(app->frame(1.0 / 60)); };
    auto cube = [&] { return w.first(k::O_PLAYER_01); };
    // Past the warm-up, standing on the floor.
    for (int i = 0; i < 120 && !(cube() && real_eq(cube()->vspeed, 0) && w.step_count() > 40); ++i) frame();
    ASSERT_TRUE(cube());
    const double floor_y = cube()->y;

    push_click(*app, true);
    frame();
    push_click(*app, false);
    double highest = floor_y, turned = 0;
    // About 28 steps in the air; the spike is farther on.
    for (int i = 0; i < 32; ++i) {
        frame();
        ASSERT_TRUE(cube()) << "no spike this early";
        highest = std::min(highest, static_cast<double>(cube()->y));
        turned = std::min(turned, globals_of(w).xang[0]);
    }
    EXPECT_LT(highest, floor_y - 80) << "it jumped";
    EXPECT_LT(turned, -90) << "and spun clockwise in the air";
    EXPECT_NEAR(cube()->y, floor_y, 2) << "then came down";
    const double angle = globals_of(w).xang[0];
    EXPECT_DOUBLE_EQ(angle, std::round(angle / 90) * 90) << "square";

    bool died = false;
    for (int i = 0; i < 200 && !died; ++i) {
        frame();
        died = w.exists(k::O_MUERTE_01);
    }
    ASSERT_TRUE(died) << "the first spike";
    for (int i = 0; i < 61; ++i) frame();
    EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << "the room started again";
    ASSERT_TRUE(cube());
    EXPECT_LT(cube()->x, 200);
    app.reset();
    SDL_Quit();
    set_save_folder("");
}

}  // namespace
}  // namespace ritmo
