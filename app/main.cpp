// ritmo: the game in a window, or headless for tests, tools and replays.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "engine/io/text_lines.h"
#include "engine/services/overlay_dialogs.h"
#include "engine/services/services.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_services.h"
#include "platform/headless/headless.h"

#if RITMO_HAVE_SDL
#include "app/game_hooks.h"
#include "app/window_module.h"
#endif

using namespace ritmo;

namespace {

// An output named on the command line replaces only a regular file: a named pipe, a
// device or a folder there is left as it is (run as root, "--state /dev/null" would
// otherwise replace the system's /dev/null). Says why when it is not usable.
bool output_target_usable(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file_system::native_path(path), ec);
    if (st.type() == std::filesystem::file_type::not_found || std::filesystem::is_regular_file(st)) return true;
    std::fprintf(stderr, "ritmo: %s is not a regular file; it is left as it is and nothing is written\n",
                 printable_text(path).c_str());
    return false;
}


int run_headless(const Options& opt, Services& services) {
    // The same overlay dialogs as in the window, answered by the input script as a player would.
    auto dialogs = std::make_unique<OverlayDialogs>();
    OverlayDialogs* overlay_dialogs = dialogs.get();
    services.dialogs = std::move(dialogs);
    // With a level server set, uploads are real requests, and each step waits for the
    // outcomes of those asked for, so that a run is the same every time.
    if (!services.settings.level_server.empty()) {
        DesktopHttp::Options http;
        http.timeout_seconds = static_cast<int>(services.settings.upload_timeout_seconds);
        http.ca_file = services.settings.level_server_ca_file;
        http.wait_for_outcomes = true;
        services.http = make_desktop_http(http);
    }
    std::unique_ptr<World> world = make_game_world(services, opt.seed, opt.fps, opt.room);
    // Only a picture reads the draw list: a run without one draws nothing but what the
    // draw handlers draw (they run all the same, for what they change of the state).
    if (opt.screenshots.empty()) world->sprites_drawn = false;
    if (opt.level >= 0) open_saved_level_at_start(*world, opt.level);
    // The step a call is made in is the one the input file names: the world counts a
    // step from its start.
    services.stamp_calls_with([w = world.get()] { return w->step_count(); });
    HeadlessBackend backend(*world, overlay_dialogs);
    if (!opt.input_file.empty()) {
        std::ifstream in(file_system::native_path(opt.input_file), std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "ritmo: cannot read the input file %s\n", opt.input_file.c_str());
            return 2;
        }
        std::vector<std::string> problems;
        try {
            backend.set_script(InputScript::read(in, opt.input_file, problems));
        } catch (const std::bad_alloc&) {
            throw ReadingOutOfMemory(opt.input_file);
        }
        for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        // A replay with a line that can't be read would not be the run it claims to be.
        if (!problems.empty()) return 2;
    }
    bool outputs_failed = false;
    for (const auto& [step, file] : opt.screenshots) {
        backend.after_step(step, [file = file, &backend, &outputs_failed](World& w) {
            outputs_failed = true;
            if (!output_target_usable(file)) return;
#if RITMO_HAVE_SDL
            std::string why;
            const WindowModule* window = window_module(why);
            const DrawList overlay = backend.overlay();
            if (!window)
                std::fprintf(stderr, "ritmo: %s; %s not written\n", why.c_str(), printable_text(file).c_str());
            else if (window->save_screenshot(w, file, paint_game_frame, &overlay))
                outputs_failed = false;
            else
                std::fprintf(stderr, "ritmo: could not write %s\n", printable_text(file).c_str());
#else
            (void)w;
            (void)backend;
            std::fprintf(stderr, "ritmo: screenshots need the window backend; %s not written\n",
                         printable_text(file).c_str());
#endif
        });
    }
    // A run always starts in the start room; a room asked for is gone to from there.
    if (!opt.room.empty() && world->room_index(opt.room) < 0) {
        std::fprintf(stderr, "ritmo: no room named %s\n", opt.room.c_str());
        return 2;
    }
    if (!world->start(first_game_room())) {
        std::fprintf(stderr, "ritmo: no room named %.*s\n", static_cast<int>(first_game_room().size()),
                     first_game_room().data());
        return 2;
    }
    backend.run(opt.steps);
    if (!opt.state_file.empty()) {
        std::string json = world->state_json();
        // The services' calls go beside the world's state, inside its one object.
        json.insert(json.size() - 1, ",\"services\":" + services.calls_json());
        json += "\n";
        std::string why;
        if (!output_target_usable(opt.state_file)) return 1;
        if (!write_file_atomic(opt.state_file, json, &why)) {
            std::fprintf(stderr, "ritmo: cannot write %s (%s)\n", printable_text(opt.state_file).c_str(), why.c_str());
            return 1;
        }
    }
    std::printf("ritmo headless: %llu steps, room %s, %zu instances, state %016llx\n",
                static_cast<unsigned long long>(world->step_count()), world->room().name.c_str(),
                world->instance_count(), static_cast<unsigned long long>(world->state_hash()));
    return outputs_failed ? 1 : 0;
}

}  // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args = file_system::utf8_arguments(argc, argv);
    std::vector<char*> arg_list;
    for (std::string& a : args) arg_list.push_back(a.data());
    arg_list.push_back(nullptr);
    Options opt;
    std::string error;
    if (!parse_options(static_cast<int>(args.size()), arg_list.data(), opt, error)) {
        if (!error.empty()) std::fprintf(stderr, "ritmo: %s\n", error.c_str());
        std::fputs(usage_text(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    if (!opt.save_dir.empty()) set_save_folder(opt.save_dir);
    // A settings file named on the command line must be there: a run that quietly fell
    // back to the shipped settings would not be the run asked for.
    const std::string settings_path = opt.settings_file.empty() ? data_folder() + "/settings.ini" : opt.settings_file;
    if (!opt.settings_file.empty() && !read_whole_file(settings_path)) {
        std::fprintf(stderr, "ritmo: cannot read the settings file %s\n", settings_path.c_str());
        return 2;
    }
    std::vector<std::string> problems;
    PlatformSettings settings = load_platform_settings(settings_path, &problems);
    for (const std::string& p : problems) std::fprintf(stderr, "ritmo: %s\n", p.c_str());
    Services services = opt.headless ? Services::null(settings) : desktop_services(settings);
    if (opt.headless) return run_headless(opt, services);
#if RITMO_HAVE_SDL
    WindowOptions window;
    window.fullscreen = opt.fullscreen;
    window.fps = opt.fps;
    window.room = opt.room;
    window.seed = opt.seed;
    std::string why;
    const WindowModule* backend = window_module(why);
    if (!backend) {
        std::fprintf(stderr, "ritmo: %s\n", why.c_str());
        return 1;
    }
    return backend->run_window(window, services, game_window_hooks(opt.level));
#else
    std::fprintf(stderr, "ritmo: this build has no window backend; run with --headless\n");
    return 1;
#endif
}

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file-size limit a write fails with EFBIG, which every writer reports as a
    // failed save (keeping the old file); the signal would end the game instead.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        return run(argc, argv);
    } catch (const ReadingOutOfMemory& e) {
        std::fprintf(stderr, "ritmo: not enough memory to read %s\n", printable_text(e.file()).c_str());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "ritmo: not enough memory\n");
    }
    return 2;
}
