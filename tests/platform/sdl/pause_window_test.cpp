// The pause screen in a real SDL window: a click on the pause button opens the overlay and
// its buttons, resume and restart work from clicks on them, the progress bar fills in the
// theme colour and the gold counter counts. Events go through SDL's queue as the system
// would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/game_hooks.h"
#include "engine/base/real.h"
#include "engine/io/files.h"
#include "game/state/kinds.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

std::string video_driver() {
    const char* v = std::getenv("RITMO_TEST_VIDEO");
    return v && *v ? v : "dummy";
}

// A point of the 889 by 500 picture in the window's own coordinates.
void window_point(WindowApp& app, double lx, double ly, int& wx, int& wy) {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(app.window(), &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(app.window()), &ow, &oh);
    const Letterbox box = fit_letterbox(ow, oh, 889, 500);
    double ox, oy;
    box.to_output(lx, ly, ox, oy);
    wx = static_cast<int>(std::lround(ox * ww / ow));
    wy = static_cast<int>(std::lround(oy * wh / oh));
}

void push_button(WindowApp& app, double lx, double ly, bool down) {
    int x, y;
    window_point(app, lx, ly, x, y);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(PauseWindow, ThePauseScreenOpensResumesAndRestartsFromClicks) {
    setenv("SDL_VIDEODRIVER", video_driver().c_str(), 1);
    testing::TempFolder save;
    set_save_folder(save.path());
    Services services = Services::null();
    WindowOptions opt;
    opt.sound = false;
    opt.vsync = false;
    opt.room = "R_DEV_PAUSE";
    std::string error;
    auto app = WindowApp::open(opt, services, game_window_hooks(), error);
    ASSERT_TRUE(app) << error;
    World& w = app->world();
    Globals& g = globals_of(w);
    auto frame = [&] { ASSERT_TRUE(app->frame(1.0 / 60)); };
    auto click = [&](double lx, double ly) {
        push_button(*app, lx, ly, true);
        frame();
        push_button(*app, lx, ly, false);
        frame();
        frame();
    };
    // Past the warm-up and a stretch of the floor, in theme colour 3 (red), with gold
    // coins to count.
    for (int i = 0; i < 80; ++i) frame();
    g.color[0] = 3;
    g.dorados[1] = 3;
    g.monedasdo = 7;
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_TRUE(w.exists(k::O_PLAYER_01));

    // The bar's fill, left of the runner's share of the room, and the counter's text.
    RgbaImage shot;
    ASSERT_TRUE(app->capture_window(shot));
    int ow, oh;
    SDL_GetRendererOutputSize(SDL_GetRenderer(app->window()), &ow, &oh);
    const Letterbox box = fit_letterbox(ow, oh, 889, 500);
    double fx, fy;
    box.to_output(287, 19, fx, fy);
    const std::uint32_t fill = shot.rgb_at(static_cast<int>(fx), static_cast<int>(fy));
    EXPECT_GT(fill & 0xFF, 200u) << "red";
    EXPECT_LT((fill >> 8) & 0xFF, 60u);
    EXPECT_LT((fill >> 16) & 0xFF, 60u);
    bool counted = false;
    for (const DrawCommand& c : w.draw_list().commands())
        if (const auto* t = std::get_if<DrawText>(&c.what)) counted |= t->text == "7";
    EXPECT_TRUE(counted) << "the gold counter";

    click(860, 29);
    EXPECT_EQ(g.pause, 1);
    for (int kind : {k::P_CAPA_XD, k::P_PLAY, k::P_MENU, k::P_RESET, k::P_PRATICE})
        EXPECT_TRUE(w.exists(kind)) << w.kinds().name_of(kind);
    EXPECT_FALSE(w.exists(k::O_PLAYER_01)) << "asleep";
    const double paused_x = w.first_including_inactive(k::object294)->x;

    click(333, 350);
    EXPECT_EQ(g.pause, 0) << "resumed";
    EXPECT_FALSE(w.exists(k::P_PLAY));
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(w.first(k::object294)->x, paused_x) << "running again";

    click(860, 29);
    ASSERT_EQ(g.pause, 1);
    click(775, 250);
    frame();
    EXPECT_EQ(g.pause, 0);
    ASSERT_TRUE(w.exists(k::object294));
    EXPECT_LT(w.first(k::object294)->x, 200) << "the room started again";

    app.reset();
    SDL_Quit();
    set_save_folder("");
}

}  // namespace
}  // namespace ritmo
