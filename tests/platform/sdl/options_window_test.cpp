// The options in a real SDL window: a tap on a toggle and the window closed at once, before
// the panel's save is due; the setting is in the save file all the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/game_hooks.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

std::string video_driver() {
    const char* v = std::getenv("RITMO_TEST_VIDEO");
    return v && *v ? v : "dummy";
}

// A point of the menu room (1920 by 1080, shown whole) in the window's own coordinates.
void push_button(WindowApp& app, double room_x, double room_y, bool down) {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(app.window(), &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(app.window()), &ow, &oh);
    const Letterbox box = fit_letterbox(ow, oh, 889, 500);
    double ox, oy;
    box.to_output(room_x * 889 / 1920, room_y * 500 / 1080, ox, oy);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(std::lround(ox * ww / ow));
    e.button.y = static_cast<int>(std::lround(oy * wh / oh));
    SDL_PushEvent(&e);
}

TEST(OptionsWindow, ClosingTheWindowWritesASaveStillPending) {
    setenv("SDL_VIDEODRIVER", video_driver().c_str(), 1);
    testing::TempFolder save;
    set_save_folder(save.path());
    Services services = Services::null();
    WindowOptions opt;
    opt.sound = false;
    opt.vsync = false;
    opt.room = "O_MENU_GRAPHICS";
    std::string error;
    auto app = WindowApp::open(opt, services, game_window_hooks(), error);
    ASSERT_TRUE(app) << error;
    World& w = app->world();
    auto frame = [&] { ASSERT_TRUE(app->frame(1.0 / 60)); };
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(w.room().name, "O_MENU_GRAPHICS");
    const std::uint64_t before = app->steps_run();
    push_button(*app, 560, 340, true);   // the sound toggle
    frame();
    push_button(*app, 560, 340, false);
    frame();
    ASSERT_EQ(globals_of(w).sonido[0], 1);
    ASSERT_LT(app->steps_run() - before, 5u) << "the panel's save is not due yet";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app->run(), 0);
    EXPECT_TRUE(w.game_ended());
    IniFile ini;
    ASSERT_TRUE(ini.open("data.ini"));
    EXPECT_EQ(ini.read_real("perfil", "global.sonido[00]", -1), 1);
}

}  // namespace
}  // namespace ritmo
