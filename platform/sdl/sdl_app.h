// platform/sdl/sdl_app.h
// The game in a window: SDL2 video, sound and input around the engine's fixed step,
// and the screenshots that headless runs and F12 take through the same renderer.
//
// This library does not link the game: main hands in what it needs (how to make the
// world, the painters, the sound recipes) as GameHooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/services/browser.h"
#include "engine/services/services.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/shared/dialog_frames.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace ritmo {

class InputCollector;

struct GameHooks {
    // fps: 60 or 30 for this run, 0 the saved setting; room: where the first room goes on
    // to at the end of its first step ("" the game's own way).
    std::function<std::unique_ptr<World>(Services& services, std::uint64_t seed, int fps, const std::string& room)>
        make_world;
    std::string first_room;
    SpritePainter paint;
    const SoundRegistry* sounds = nullptr;
    SoundSynth synth;
    SoundMusic music;   // the composed tracks, streamed while they play
};

struct WindowOptions {
    bool fullscreen = false;
    int fps = 0;              // 60 or 30 for this run; 0 keeps the saved setting
    std::string room;         // go here at the end of the first room's first step (development)
    std::uint64_t seed = 1;
    bool sound = true;        // false: no audio device is opened (tests)
    bool vsync = true;
};

// Opens addresses with SDL_OpenURL, which starts the desktop's opener without a shell;
// anything but an http or https address is refused before SDL sees it.
class SdlBrowser : public BrowserService {
public:
    bool open_url(std::string_view url) override;
};

class WindowApp {
public:
    // Opens the window and starts the first room. nullptr with a one-line reason in
    // `error` when there is no display, no renderer, or no such room.
    static std::unique_ptr<WindowApp> open(const WindowOptions& options, Services& services, GameHooks hooks,
                                           std::string& error);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // One frame after `elapsed_seconds` of real time: the window's events, the steps now
    // due (at the room's rate, a few at most), then the last finished step drawn. False
    // once the game should close.
    bool frame(double elapsed_seconds);
    // Frames on the real clock until the window closes or the game ends; the exit code.
    int run();

    World& world() { return *world_; }
    OverlayDialogs& dialogs() { return *dialogs_; }
    SDL_Window* window() const { return window_; }
    std::uint64_t steps_run() const { return steps_run_; }

    bool is_fullscreen() const;
    void set_fullscreen(bool on);
    // Renders the current frame into the save folder's screenshots/ folder; the file's
    // path, or "" when it could not be written.
    std::string save_screenshot_now();
    // Draws the current frame into the window's back buffer and reads it back at the
    // window's pixel size, bars included (tests look at what the window shows).
    bool capture_window(RgbaImage& out);

private:
    WindowApp() = default;
    // The window and its renderer: an accelerated one if there is one. False with the
    // reason in `error`.
    bool make_window(const WindowOptions& options, std::string& error);
    void handle_event(const SDL_Event& e);
    void run_step();
    void draw_frame();
    void present();

    GameHooks hooks_;
    Services* services_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<World> world_;
    std::unique_ptr<InputCollector> input_;
    OverlayDialogs* dialogs_ = nullptr;   // owned by the services
    DialogFrames dialog_frames_;
    FrameClock clock_;
    bool quit_ = false;
    bool cursor_shown_ = true;
    std::uint64_t steps_run_ = 0;
    std::uint64_t steps_this_second_ = 0;
    double second_ = 0;
    double work_this_second_ = 0;   // seconds spent stepping and drawing
};

// Draws the world's last finished step, as the window would show it, at the screen
// layer's size with SDL's software renderer: no display or video driver is needed.
bool render_screenshot(const World& world, const SpritePainter& painter, RgbaImage& out,
                       const DrawList* overlay = nullptr);
bool save_screenshot(const World& world, const std::string& file, const SpritePainter& painter,
                     const DrawList* overlay = nullptr);

// The window until it closes: 0, or 1 with one line on stderr when it cannot open.
int run_window(const WindowOptions& options, Services& services, const GameHooks& hooks);

}  // namespace ritmo
