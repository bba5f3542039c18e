// tests/support/game_window.h
// The game in a real SDL window for a test, and the mouse events a test pushes into SDL's
// queue as the system would deliver them, so they go through SDL's own letterbox mapping
// before the game sees them. Only the SDL backend's tests include it (it is all inline, as
// the support library is built without SDL).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_hooks.h"
#include "engine/io/files.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

// SDL's dummy video driver, unless RITMO_TEST_VIDEO names another (x11 under Xvfb).
inline std::string video_driver() {
    const char* v = std::getenv("RITMO_TEST_VIDEO");
    return v && *v ? v : "dummy";
}

// A window without sound or vsync, its save folder a fresh temporary one; `room` and `fps`
// as the command line's --room and --fps ("" and 0: the game's own way). `app` is null, with
// the reason in `error`, when the window did not open. Closing it quits SDL and forgets the
// save folder before the folder goes.
struct GameWindow {
    explicit GameWindow(const std::string& room = "", int fps = 0) {
        setenv("SDL_VIDEODRIVER", video_driver().c_str(), 1);
        set_save_folder(save.path());
        WindowOptions opt;
        opt.sound = false;
        opt.vsync = false;
        opt.fps = fps;
        opt.room = room;
        app = WindowApp::open(opt, services, game_window_hooks(), error);
    }
    ~GameWindow() {
        app.reset();
        SDL_Quit();
        set_save_folder("");
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    World& world() { return app->world(); }
    // One frame of a 60 Hz display; a frame after which the game wants to close fails the test.
    void frame() { ASSERT_TRUE(app->frame(1.0 / 60)); }

    TempFolder save;
    Services services = Services::null();
    std::string error;
    std::unique_ptr<WindowApp> app;
};

// A point of the 889 by 500 picture in the window's own coordinates.
inline void window_point(WindowApp& app, double lx, double ly, int& wx, int& wy) {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(app.window(), &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(app.window()), &ow, &oh);
    const Letterbox box = fit_letterbox(ow, oh, 889, 500);
    double ox, oy;
    box.to_output(lx, ly, ox, oy);
    wx = static_cast<int>(std::lround(ox * ww / ow));
    wy = static_cast<int>(std::lround(oy * wh / oh));
}

// A press or release of a mouse button at a point of the window, from mouse `which`.
inline void push_mouse_at(WindowApp& app, int wx, int wy, bool down, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(app.window());
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = wx, e.button.y = wy;
    SDL_PushEvent(&e);
}

// The same at a point of the 889 by 500 picture.
inline void push_button(WindowApp& app, double lx, double ly, bool down, Uint32 which = 0,
                        Uint8 button = SDL_BUTTON_LEFT) {
    int x, y;
    window_point(app, lx, ly, x, y);
    push_mouse_at(app, x, y, down, which, button);
}

// A left press or release in the middle of the window.
inline void push_click(WindowApp& app, bool down) {
    int w, h;
    SDL_GetWindowSize(app.window(), &w, &h);
    push_mouse_at(app, w / 2, h / 2, down);
}

}  // namespace ritmo::testing
