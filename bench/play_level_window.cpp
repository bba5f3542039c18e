// play_level_window ROOM [--fps 60|30] [--input FILE] [--steps N] [--shot STEP]...: plays a level room in
// the window with the sound on, as the player would, from the start room as `ritmo
// --room ROOM` starts it, its input (by default the committed one of the rate,
// data/replays/ROOM.txt or ROOM-30.txt) pressed at the middle of the window step by step,
// one step a frame on the real clock, until the input's "# steps N". With SDL's disk audio
// driver (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw) the sound card's output lands in
// a file, 44.1 kHz 16-bit stereo; run it under /usr/bin/time -v for the window's memory.
// Each --shot STEP saves what the window shows after that step, as F12 does, and prints
// the file's name.
#include <SDL.h>

#include <stdlib.h>

#include <bitset>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/game_hooks.h"
#include "engine/input/input_script.h"
#include "engine/io/files.h"
#include "game/state/assets.h"
#include "game/state/kinds/play_objects.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_keys.h"

int main(int argc, char** argv) {
    using namespace ritmo;
    std::string room, input;
    int fps = 60;
    long steps = 0;
    std::vector<long> shots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fps" && i + 1 < argc) fps = std::stoi(argv[++i]) == 30 ? 30 : 60;
        else if (a == "--input" && i + 1 < argc) input = argv[++i];
        else if (a == "--steps" && i + 1 < argc) steps = std::stol(argv[++i]);
        else if (a == "--shot" && i + 1 < argc) shots.push_back(std::stol(argv[++i]));
        else if (room.empty() && !a.empty() && a[0] != '-') room = a;
        else {
            std::fprintf(stderr, "usage: play_level_window ROOM [--fps 60|30] [--input FILE] [--steps N] [--shot STEP]...\n");
            return 2;
        }
    }
    if (room.empty()) return 2;
    if (input.empty()) input = data_folder() + "/replays/" + room + (fps == 30 ? "-30" : "") + ".txt";
    const std::optional<std::string> text = read_whole_file(input);
    if (!text) {
        std::fprintf(stderr, "play_level_window: cannot read %s\n", input.c_str());
        return 2;
    }
    if (steps == 0) {
        const std::size_t at = text->rfind("# steps ");
        steps = at == std::string::npos ? 600 : std::stol(text->substr(at + 8));
    }
    std::vector<std::string> problems;
    InputScript script = InputScript::parse(*text, input, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());

    char folder[] = "/tmp/play_level_window-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    set_save_folder(folder);
    Services services = Services::null();
    WindowOptions opt;
    opt.vsync = false;
    opt.fps = fps;
    opt.room = room;
    std::string error;
    std::unique_ptr<WindowApp> app = WindowApp::open(opt, services, game_window_hooks(), error);
    if (!app) {
        std::fprintf(stderr, "play_level_window: %s\n", error.c_str());
        return 1;
    }
    // The pointer's button as the script holds it, pressed and let go at the window's middle.
    bool held = false;
    auto press = [&](bool down) {
        int w, h;
        SDL_GetWindowSize(app->window(), &w, &h);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(app->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = w / 2;
        e.button.y = h / 2;
        SDL_PushEvent(&e);
        held = down;
    };
    // The script's keys as SDL's: letters, digits, space, Enter and Escape.
    auto sdl_key = [](std::size_t key) -> SDL_Keycode {
        std::vector<SDL_Keycode> codes = {SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE, SDLK_BACKSPACE};
        for (SDL_Keycode c = SDLK_a; c <= SDLK_z; ++c) codes.push_back(c);
        for (SDL_Keycode c = SDLK_0; c <= SDLK_9; ++c) codes.push_back(c);
        for (SDL_Keycode c : codes)
            if (static_cast<std::size_t>(key_from_sdl(c)) == key) return c;
        return SDLK_UNKNOWN;
    };
    auto push_key = [&](SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(app->window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    };
    std::bitset<key_count> keys;
    bool completed = false;
    const auto step_time = std::chrono::duration<double>(1.0 / fps);
    auto next = std::chrono::steady_clock::now();
    const auto began = next;
    for (long s = 1; s <= steps; ++s) {
        const RawInput& raw = script.input_for(static_cast<std::uint64_t>(s));
        const bool down = raw.buttons_down[0][0];
        if (down != held) press(down);
        for (std::size_t k = 0; k < static_cast<std::size_t>(key_count); ++k)
            if (raw.keys_down[k] != keys[k])
                if (const SDL_Keycode code = sdl_key(k); code != SDLK_UNKNOWN) push_key(code, raw.keys_down[k]);
        keys = raw.keys_down;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step_time);
        std::this_thread::sleep_until(next);
        if (!app->frame(1.0 / fps)) break;
        for (long shot : shots)
            if (shot == s) std::printf("step %ld: %s\n", s, app->save_screenshot_now().c_str());
        if (!completed && app->world().exists(k::O_GG)) {
            completed = true;
            std::printf("%s: the level end at step %llu\n", room.c_str(),
                        static_cast<unsigned long long>(app->world().step_count()));
        }
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s: %llu steps in %.1f s, room %s at the end\n", room.c_str(),
                static_cast<unsigned long long>(app->world().step_count()), took, app->world().room().name.c_str());
    app.reset();
    SDL_Quit();
    set_save_folder("");
    return 0;
}
