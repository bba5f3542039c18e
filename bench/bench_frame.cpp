// The cost of drawing one frame of a busy stretch of a level (about 500 sprites over a
// tiled background, see support/level.h) at 1280x720 through SDL's software renderer,
// with the game's painters, as the window draws it. The counter median_ms is the median
// frame; the first frame, which paints the sprites, is left out.
//
// SoftwareFrame draws into a surface of the window's pixel format (xrgb) or of the
// screenshots' (rgba), so it needs no display. WindowFrame draws and shows the frame in a
// real window through the software renderer; it runs only where there is a display
// (for instance under xvfb-run) and is skipped elsewhere.
//
// LevelRestart plays the game itself: QL_PARTY_TIME from the start room, then the room
// restarted again and again, each time 60 frames (a step and its drawing into an xrgb
// surface) from the restart on, through its opening curtain. Its counters are the
// frames' median, 90th and 99th percentile and longest, in milliseconds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/game_hooks.h"
#include "bench/support/level.h"
#include "engine/io/files.h"
#include "game/game.h"

namespace ritmo::bench {

namespace {

constexpr int frame_width = 1280, frame_height = 720;

// The busy screen after one step, so that its draw list is full.
struct BusyScreen {
    BenchWorld b;
    BusyScreen() {
        add_level_parts(b);
        b.rooms.add(busy_screen());
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A 1280x720 surface of the format and SDL's software renderer on it; `sdl` is null when
// either can't be made.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    explicit SoftwareTarget(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, frame_width, frame_height, 32, format);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareTarget() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

template <class Frame>
void time_frames(benchmark::State& state, Frame&& frame) {
    frame();   // paints every sprite frame once
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(ms);
}

void BM_SoftwareFrame(benchmark::State& state, Uint32 format) {
    BusyScreen screen;
    if (!screen.b.start("BUSY_SCREEN")) return state.SkipWithError("no busy screen");
    World& world = *screen.b.world;
    world.step();
    state.counters["sprites"] = static_cast<double>(world.draw_list().size());
    SoftwareTarget target(format);
    if (!target.sdl) return state.SkipWithError("no software renderer");
    Renderer renderer(target.sdl, paint_game_frame, format);
    time_frames(state, [&] {
        renderer.draw(world);
        SDL_RenderFlush(target.sdl);   // the software renderer draws what was queued only now
    });
}
BENCHMARK_CAPTURE(BM_SoftwareFrame, xrgb, SDL_PIXELFORMAT_RGB888)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_SoftwareFrame, rgba, SDL_PIXELFORMAT_RGBA32)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LevelRestart(benchmark::State& state) {
    // The start room reads and writes data.ini: a save folder of the run's own.
    std::string folder = (std::filesystem::temp_directory_path() / "ritmo-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return state.SkipWithError("no save folder");
    set_save_folder(folder);
    {
        Services services = Services::null();
        std::unique_ptr<World> world = make_game_world(services, 1, 60, "QL_PARTY_TIME");
        if (!world->start(first_game_room())) return state.SkipWithError("no start room");
        const Uint32 format = SDL_PIXELFORMAT_RGB888;
        SoftwareTarget target(format);
        if (!target.sdl) return state.SkipWithError("no software renderer");
        {
            Renderer renderer(target.sdl, paint_game_frame, format);
            auto frame = [&] {
                world->step();
                renderer.draw(*world);
                SDL_RenderFlush(target.sdl);
            };
            // Into the level and past its first opening curtain, whose pictures are then painted.
            for (int n = 0; n < 240; ++n) frame();
            std::vector<double> ms;
            for (auto _ : state) {
                world->restart_room();
                for (int n = 0; n < 60; ++n) {
                    const auto start = std::chrono::steady_clock::now();
                    frame();
                    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            }
            state.counters["median_ms"] = median(ms);
            state.counters["p90_ms"] = percentile(ms, 0.9);
            state.counters["p99_ms"] = percentile(ms, 0.99);
            state.counters["max_ms"] = percentile(ms, 1);
        }
    }
    set_save_folder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_LevelRestart)->Unit(benchmark::kMillisecond)->Iterations(10);

// `driver` names SDL's renderer ("software"), or is empty for the one the window picks
// (an OpenGL one where there is OpenGL, even if only Mesa's software pipeline).
void BM_WindowFrame(benchmark::State& state, const char* driver) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return state.SkipWithError("no display (run under xvfb-run)");
    BusyScreen screen;
    if (*driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    else SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    GameHooks hooks;
    hooks.make_world = [&](Services&, std::uint64_t seed, int fps, const std::string&) {
        return screen.b.make_world(fps ? fps : 60, seed);
    };
    hooks.first_room = "BUSY_SCREEN";
    hooks.paint = paint_game_frame;
    WindowOptions options;
    options.sound = false;
    options.vsync = false;
    Services services = Services::null();
    std::string error;
    std::unique_ptr<WindowApp> app = WindowApp::open(options, services, hooks, error);
    if (!app) return state.SkipWithError(error.c_str());
    SDL_SetWindowSize(app->window(), frame_width, frame_height);
    app->frame(1.0 / 60);   // the first step, which fills the draw list
    state.counters["sprites"] = static_cast<double>(app->world().draw_list().size());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(SDL_GetRenderer(app->window()), &info) == 0) state.SetLabel(info.name);
    // No time passes between frames, so every frame draws the same step again.
    time_frames(state, [&] { app->frame(0); });
    app.reset();
    SDL_Quit();
}
BENCHMARK_CAPTURE(BM_WindowFrame, picked, "")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_WindowFrame, software, "software")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

}  // namespace ritmo::bench
