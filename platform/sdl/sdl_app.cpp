#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/io/files.h"
#include "engine/services/web_address.h"
#include "platform/sdl/input_collector.h"
#include "engine/services/overlay_dialogs.h"
#include "platform/sdl/sdl_keys.h"

namespace ritmo {

namespace {

// The overlay dialogs are laid out on this same side, so a click lands where they are drawn.
int screen_side(double v) { return screen_layer_side(v); }

// The window's first size: 1280 by 720, or less to fit the display, keeping 16:9.
void first_window_size(int& w, int& h) {
    w = 1280, h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double k = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
        w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
}

// A free name in the save folder's screenshots/, stamped with the clock service's time.
std::string screenshot_name(const Services* services) {
    const std::string stamp = services && services->clock ? services->clock->time_stamp() : "00000000-000000";
    std::string name = "screenshots/ritmo-" + stamp;
    std::string candidate = name + ".png";
    for (int n = 2; file_exists(candidate) && n < 1000; ++n) candidate = name + "-" + std::to_string(n) + ".png";
    return candidate;
}

// SDL_RENDER_DRIVER (or its hint) names the software renderer.
bool software_renderer_asked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

bool renderer_asked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver;
}

// Whether the renderer is OpenGL drawn by a software rasteriser (Mesa's llvmpipe,
// softpipe or swrast: no graphics card), asked while its context is current.
bool opengl_on_a_software_rasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncasecmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (SDLCALL*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (SDL_strstr(text, word)) return true;
    return false;
}

}  // namespace

bool SdlBrowser::open_url(std::string_view url) {
    if (!is_web_address(url)) {
        std::fprintf(stderr, "ritmo: browser: refused to open \"%s\": not an http or https address\n",
                     printable_address(url).c_str());
        return false;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        std::fprintf(stderr, "ritmo: browser: could not open %s: %s\n", address.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

// ---- the window ----

std::unique_ptr<WindowApp> WindowApp::open(const WindowOptions& options, Services& services, GameHooks hooks,
                                           std::string& error) {
    // Touch makes its own events; mouse events that SDL would make up from them (and
    // touches made up from the mouse) would count one finger twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driver_asked = asked && *asked;
    auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
    const std::string no_display = "no display to open a window on; run with --headless --steps N to play without one";
    // Without a desktop session SDL would settle for a window nobody sees (its
    // offscreen driver), and the client libraries it tries first print their own
    // complaints. SDL_VIDEODRIVER still picks any driver on purpose (a bare console).
    if (!driver_asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = no_display;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = no_display + " (" + SDL_GetError() + ")";
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driver_asked && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = no_display;
        return nullptr;
    }
    std::unique_ptr<WindowApp> app(new WindowApp());
    app->hooks_ = std::move(hooks);
    app->services_ = &services;

    std::string why;
    if (!app->make_window(options, why)) {
        error = why;
        return nullptr;
    }
    app->renderer_ = std::make_unique<Renderer>(app->sdl_renderer_, app->hooks_.paint);

    // The window's own versions of the services the game reaches.
    services.browser = std::make_unique<SdlBrowser>();
    auto dialogs = std::make_unique<OverlayDialogs>();
    app->dialogs_ = dialogs.get();
    app->dialog_frames_.set_dialogs(app->dialogs_);
    services.dialogs = std::move(dialogs);

    if (!app->hooks_.make_world) {
        error = "no game to run";
        return nullptr;
    }
    app->world_ = app->hooks_.make_world(services, options.seed, options.fps, options.room);
    app->input_ = std::make_unique<InputCollector>();
    // A run always starts in the first room; a room asked for is gone to from there.
    if (app->world_ && !options.room.empty() && app->world_->room_index(options.room) < 0) {
        error = "no room named " + options.room;
        return nullptr;
    }
    if (!app->world_ || !app->world_->start(app->hooks_.first_room)) {
        error = "no room named " + app->hooks_.first_room;
        return nullptr;
    }
    if (options.sound) {
        app->audio_ = std::make_unique<SdlAudio>(app->hooks_.sounds, app->hooks_.synth, app->hooks_.music);
        std::string why;
        if (!app->audio_->open(why)) std::fprintf(stderr, "ritmo: no sound (%s); playing on without it\n", why.c_str());
    }
    SDL_StartTextInput();
    return app;
}

bool WindowApp::make_window(const WindowOptions& options, std::string& error) {
    // SDL's software renderer draws into the window's surface, which SDL by default shows
    // through an OpenGL texture: with no graphics card that is Mesa's software pipeline,
    // some 90 MB and several milliseconds a frame for one copy. Told not to, SDL puts the
    // surface on the screen itself. SDL reads the hint when it first makes a window's
    // surface, which the software renderer does as it starts.
    if (software_renderer_asked()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    first_window_size(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("ritmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless --steps N to play without one";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // OpenGL with no graphics card under it draws every frame on the processor, through a
    // pipeline that costs three to four times SDL's own software renderer and twice its
    // memory: unless a renderer was named, the software one is taken instead.
    if (sdl_renderer_ && !renderer_asked() && opengl_on_a_software_rasteriser(sdl_renderer_)) {
        SDL_DestroyRenderer(sdl_renderer_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    // No accelerated renderer: what is left is the software one.
    if (!sdl_renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdl_renderer_) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

WindowApp::~WindowApp() {
    audio_.reset();
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Dialogs answer through the services once the window is gone, as unscripted ones do.
    if (services_ && dialogs_) services_->dialogs = std::make_unique<ScriptedDialogs>();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO);
}

bool WindowApp::is_fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowApp::set_fullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void WindowApp::handle_event(const SDL_Event& e) {
    const Room& room = world_->room();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN: {
            const SDL_Keycode code = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // The window's own keys are not the game's.
            if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
                if (!e.key.repeat) set_fullscreen(!is_fullscreen());
                break;
            }
            if (code == SDLK_F12) {
                if (!e.key.repeat) {
                    const std::string path = save_screenshot_now();
                    if (path.empty()) std::fprintf(stderr, "ritmo: could not save a screenshot\n");
                    else std::printf("ritmo: screenshot saved to %s\n", path.c_str());
                }
                break;
            }
            if (!e.key.repeat) input_->key(key_from_sdl(code), true);
            break;
        }
        case SDL_KEYUP: input_->key(key_from_sdl(e.key.keysym.sym), false); break;
        case SDL_TEXTINPUT: input_->text(e.text.text); break;
        // With a logical size set, SDL has already mapped mouse positions through the
        // letterbox into logical pixels, which are the game's raw window pixels.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) input_->mouse_position(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            input_->mouse_position(e.button.x, e.button.y);
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : -1);
            input_->mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        // Touch positions arrive as shares of the logical picture.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const double x = e.tfinger.x * screen_side(room.screen_width);
            const double y = e.tfinger.y * screen_side(room.screen_height);
            if (e.type == SDL_FINGERDOWN) input_->finger_down(e.tfinger.fingerId, x, y);
            else if (e.type == SDL_FINGERMOTION) input_->finger_move(e.tfinger.fingerId, x, y);
            else input_->finger_up(e.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->release_all();
            break;
        // Some drivers lose textures (a display change, a lost device): paint them again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_ = std::make_unique<Renderer>(sdl_renderer_, hooks_.paint);
            break;
        default: break;
    }
}

void WindowApp::run_step() {
    World& w = *world_;
    const Room& room = w.room();
    // Raw pointer positions are logical pixels, so the window's size for the world is
    // the logical one.
    w.window_width = screen_side(room.screen_width);
    w.window_height = screen_side(room.screen_height);
    w.set_input(dialog_frames_.world_frame(w, input_->take_frame()));
    w.step();
    if (audio_) audio_->update(w.audio());
    else w.audio().take_events();
    ++steps_run_;
    ++steps_this_second_;
}

void WindowApp::draw_frame() {
    DrawList overlay;
    dialog_frames_.draw(*world_, overlay);
    renderer_->draw(*world_, &overlay);
}

void WindowApp::present() {
    draw_frame();
    SDL_RenderPresent(sdl_renderer_);
}

bool WindowApp::capture_window(RgbaImage& out) {
    draw_frame();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // Read through the whole output, not the logical picture alone.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(sdl_renderer_, &lw, &lh);
    SDL_RenderSetLogicalSize(sdl_renderer_, 0, 0);
    SDL_RenderSetViewport(sdl_renderer_, nullptr);
    out = RgbaImage(w, h);
    const bool ok = SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) == 0;
    SDL_RenderSetLogicalSize(sdl_renderer_, lw, lh);
    return ok;
}

bool WindowApp::frame(double elapsed_seconds) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
    if (quit_) return false;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 work_start = SDL_GetPerformanceCounter();
    const int due = clock_.advance(elapsed_seconds, world_->room().speed);
    for (int i = 0; i < due; ++i) {
        run_step();
        if (world_->game_ended()) return false;
    }
    if (world_->cursor_visible != cursor_shown_) {
        cursor_shown_ = world_->cursor_visible;
        SDL_ShowCursor(cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    draw_frame();
    // The rate the game could reach: the steps of the last second over the time their
    // stepping and drawing took, not the room's rate the clock holds them to; the wait
    // for the display at the present is left out.
    work_this_second_ += static_cast<double>(SDL_GetPerformanceCounter() - work_start) * tick;
    SDL_RenderPresent(sdl_renderer_);
    second_ += std::max(0.0, elapsed_seconds);
    if (second_ >= 1) {
        if (steps_this_second_ > 0 && work_this_second_ > 0)
            world_->fps_measured = static_cast<double>(steps_this_second_) / work_this_second_;
        second_ = 0;
        work_this_second_ = 0;
        steps_this_second_ = 0;
    }
    return !quit_;
}

int WindowApp::run() {
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The first frame shows the first step at once.
    double elapsed = 1.0 / (world_->room().speed > 0 ? world_->room().speed : 60);
    while (frame(elapsed)) {
        Uint64 now = SDL_GetPerformanceCounter();
        const double busy = static_cast<double>(now - last) * tick;
        // Vsync normally holds each frame to the display's refresh. Where it does not
        // (no vsync on this display, or a virtual one), frames are held to it here, so
        // the loop does not spin drawing frames nobody sees.
        SDL_DisplayMode mode;
        const int index = SDL_GetWindowDisplayIndex(window_);
        const double refresh = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
                                   ? mode.refresh_rate
                                   : 60.0;
        const double period = 1.0 / std::max(refresh, world_->room().speed);
        if (busy < period - 0.001) {
            SDL_Delay(static_cast<Uint32>((period - busy) * 1000));
            now = SDL_GetPerformanceCounter();
        }
        elapsed = static_cast<double>(now - last) * tick;
        last = now;
    }
    // Closing the window ends the game as quitting from a menu does, so what waits for
    // the game's end (a save still pending) is done before the process goes.
    world_->close();
    return 0;
}

std::string WindowApp::save_screenshot_now() {
    DrawList overlay;
    dialog_frames_.draw(*world_, overlay);
    RgbaImage image;
    if (!render_screenshot(*world_, hooks_.paint, image, &overlay)) return {};
    const std::string path = save_path(screenshot_name(services_));
    return write_png(path, image) ? path : std::string();
}

// ---- screenshots ----

bool render_screenshot(const World& world, const SpritePainter& painter, RgbaImage& out, const DrawList* overlay) {
    const int w = screen_side(world.room().screen_width), h = screen_side(world.room().screen_height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok;
    {
        Renderer renderer(r, painter);
        renderer.draw(world, overlay);
        out = RgbaImage(w, h);
        ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) == 0;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    // What the window shows is opaque, whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return ok;
}

bool save_screenshot(const World& world, const std::string& file, const SpritePainter& painter,
                     const DrawList* overlay) {
    RgbaImage image;
    return render_screenshot(world, painter, image, overlay) && write_png(file, image);
}

int run_window(const WindowOptions& options, Services& services, const GameHooks& hooks) {
    std::string error;
    std::unique_ptr<WindowApp> app = WindowApp::open(options, services, hooks, error);
    if (!app) {
        std::fprintf(stderr, "ritmo: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    const int code = app->run();
    app.reset();
    SDL_Quit();
    return code;
}

}  // namespace ritmo
