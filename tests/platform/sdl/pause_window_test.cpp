// The pause screen in a real SDL window: a click on the pause button opens the overlay and
// its buttons, resume and restart work from clicks on them, the progress bar fills in the
// theme colour and the gold counter counts. Events go through SDL's queue as the system
// would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/state/kinds/bodies.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/png_file.h"
#include "tests/support/game_window.h"

namespace ritmo {
namespace {

TEST(PauseWindow, ThePauseScreenOpensResumesAndRestartsFromClicks) {
    testing::GameWindow win("R_DEV_PAUSE");
    ASSERT_TRUE(win.app) << win.error;
    WindowApp& app = *win.app;
    World& w = win.world();
    Globals& g = globals_of(w);
    auto click = [&](double lx, double ly) {
        testing::push_button(app, lx, ly, true);
        win.frame();
        testing::push_button(app, lx, ly, false);
        win.frame();
        win.frame();
    };
    // Past the warm-up and a stretch of the floor, in theme colour 3 (red), with gold
    // coins to count.
    for (int i = 0; i < 80; ++i) win.frame();
    g.color[0] = 3;
    g.dorados[1] = 3;
    g.monedasdo = 7;
    for (int i = 0; i < 40; ++i) win.frame();
    ASSERT_TRUE(w.exists(k::O_PLAYER_01));

    // The bar's fill, left of the runner's share of the room, and the counter's text.
    RgbaImage shot;
    ASSERT_TRUE(app.capture_window(shot));
    int ow, oh;
    SDL_GetRendererOutputSize(SDL_GetRenderer(app.window()), &ow, &oh);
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
    for (int i = 0; i < 5; ++i) win.frame();
    EXPECT_GT(w.first(k::object294)->x, paused_x) << "running again";

    click(860, 29);
    ASSERT_EQ(g.pause, 1);
    click(775, 250);
    win.frame();
    EXPECT_EQ(g.pause, 0);
    ASSERT_TRUE(w.exists(k::object294));
    EXPECT_LT(w.first(k::object294)->x, 200) << "the room started again";
}

}  // namespace
}  // namespace ritmo
