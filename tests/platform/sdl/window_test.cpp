// The game in a real SDL window: on SDL's dummy video driver by default, and on a real
// X server when run again on an Xvfb of its own (RITMO_TEST_VIDEO=x11). Events are pushed into
// SDL's queue as the system would deliver them, so they go through SDL's own letterbox
// mapping before the game sees them.
#include "platform/sdl/sdl_app.h"
#include "app/game_hooks.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/io/files.h"
#include "engine/services/overlay_dialogs.h"
#include "game/art/painters/painters.h"
#include "game/art/recipes.h"
#include "game/game.h"
#include "game/state/assets.h"
#include "platform/sdl/letterbox.h"
#include "tests/platform/sdl/png_reader.h"
#include "tests/support/game_window.h"
#include "tests/support/scenario.h"

extern char** environ;

namespace ritmo {
namespace {

// Runs a program with extra environment settings (NAME=VALUE, or NAME alone to remove
// it); its exit status, with everything it printed in `output`. A program still running
// after `limit` is stopped and reported as failed (-1), so a hung run cannot hang the suite.
int run_program(const std::vector<std::string>& args, const std::vector<std::string>& env_changes, std::string& output,
                std::chrono::seconds limit = std::chrono::seconds(300)) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool replaced = false;
        for (const std::string& c : env_changes) {
            const std::string name = c.substr(0, c.find('='));
            replaced = replaced || kv.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) env.push_back(kv);
    }
    for (const std::string& c : env_changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    testing::TempFolder tmp;
    const std::string out_file = tmp.file("output.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return output = std::strerror(spawned), -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool stopped = false;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (!stopped && std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    output = read_whole_file(out_file).value_or("");
    if (stopped) output += "\n(stopped after " + std::to_string(limit.count()) + " s)";
    return !stopped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An X server of the test's own, kept up for the whole run. The server picks a free display
// number itself and says which, so suites started together on one machine never share a
// display (picking the number beforehand from the lock files races with the next run
// doing the same).
class VirtualScreen {
public:
    VirtualScreen() = default;
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }

    // Waits at most `limit` for the server to be ready; false (with the reason) otherwise.
    bool start(std::string& why, std::chrono::seconds limit = std::chrono::seconds(60)) {
        int fds[2];
        if (pipe(fds) != 0) return why = std::strerror(errno), false;
        const std::string log = folder_.file("xvfb.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The read end first: it may be the very descriptor the write end goes to.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        if (fds[1] != 3) posix_spawn_file_actions_addclose(&actions, fds[1]);
        // -noreset: by default the server starts over whenever its last client goes, and
        // for that moment refuses the next test's window, a gap a loaded machine widens.
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                              nullptr};
        const int spawned =
            posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            return why = std::string("cannot start Xvfb: ") + std::strerror(spawned), false;
        }
        // The server writes its display number and a newline once it takes connections.
        std::string said;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (said.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fds[0], POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;   // the server ended without a display
            said.append(buf, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        const std::size_t end = said.find('\n');
        if (end == std::string::npos || end == 0)
            return why = "Xvfb gave no display number: " + read_whole_file(log).value_or(""), false;
        display_ = ":" + said.substr(0, end);
        return true;
    }
    const std::string& display() const { return display_; }

private:
    testing::TempFolder folder_;
    pid_t pid_ = 0;
    std::string display_;
};

class Window : public ::testing::Test, public testing::GameWindow {
protected:
    void SetUp() override { ASSERT_TRUE(app) << error; }

    void step() { ASSERT_TRUE(app->frame(1.0 / world().room().speed)); }

    void push_key(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(app->window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void push_button(double lx, double ly, bool down, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        testing::push_button(*app, lx, ly, down, which, button);
    }
    void push_finger(Uint32 type, SDL_FingerID finger, double lx, double ly) {
        int x, y, ww, wh;
        testing::window_point(*app, lx, ly, x, y);
        SDL_GetWindowSize(app->window(), &ww, &wh);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = static_cast<float>(x) / ww;
        e.tfinger.y = static_cast<float>(y) / wh;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = SDL_GetWindowID(app->window());
        SDL_PushEvent(&e);
    }
    void push_text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(app->window());
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
};

TEST_F(Window, RunsTheStartRoomAndShowsItsSplash) {
    EXPECT_EQ(world().room().name, std::string(first_game_room()));
    for (int i = 0; i < 80; ++i) step();
    EXPECT_EQ(app->steps_run(), 80u);
    EXPECT_DOUBLE_EQ(world().window_width, world().room().screen_width) << "raw pointer pixels are logical ones";
    RgbaImage shown;
    ASSERT_TRUE(app->capture_window(shown));
    // The picture in the window matches the same step drawn for a screenshot.
    RgbaImage shot;
    ASSERT_TRUE(render_screenshot(world(), paint_game_frame, shot));
    const Letterbox box = fit_letterbox(shown.width, shown.height, shot.width, shot.height);
    int compared = 0, close = 0;
    for (int y = 20; y < shot.height; y += 37)
        for (int x = 20; x < shot.width; x += 41) {
            double ox, oy;
            box.to_output(x + 0.5, y + 0.5, ox, oy);
            const std::uint32_t a = shot.rgb_at(x, y), b = shown.rgb_at(static_cast<int>(ox), static_cast<int>(oy));
            ++compared;
            close += std::abs(colour_red(a) - colour_red(b)) < 40 && std::abs(colour_green(a) - colour_green(b)) < 40 &&
                     std::abs(colour_blue(a) - colour_blue(b)) < 40;
        }
    EXPECT_GT(close, compared * 9 / 10);
    EXPECT_NE(shown.rgb_at(shown.width / 2, shown.height / 2), 0u) << "something is shown in the middle";
}

// Drawn by SDL's software renderer, the window's surface goes to the screen as it is,
// not through an OpenGL texture (on a machine without a graphics card that texture
// costs about 90 MB and several milliseconds a frame).
TEST_F(Window, ASoftwareDrawnWindowShowsItsSurfaceDirectly) {
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(app->window()), &info), 0) << SDL_GetError();
    if (!(info.flags & SDL_RENDERER_SOFTWARE)) GTEST_SKIP() << "drawn by " << info.name;
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint, "0");
    step();
    RgbaImage shown;
    ASSERT_TRUE(app->capture_window(shown));
    EXPECT_NE(shown.rgb_at(shown.width / 2, shown.height / 2), 0u) << "something is shown in the middle";
}

TEST_F(Window, KeysReachTheGameAndTheWindowKeepsItsOwn) {
    step();
    push_key(SDLK_SPACE, true);
    step();
    EXPECT_TRUE(world().input().key_pressed(Key::space));
    EXPECT_EQ(world().input().last_key, Key::space);
    step();
    EXPECT_TRUE(world().input().key_held(Key::space));
    push_key(SDLK_SPACE, false);
    step();
    EXPECT_TRUE(world().input().key_released(Key::space));
    // A tap between two steps is still seen.
    push_key(SDLK_z, true);
    push_key(SDLK_z, false);
    step();
    EXPECT_TRUE(world().input().key_pressed(Key::z));
    push_text("é");
    step();
    EXPECT_EQ(world().input().last_char, "é");

    const bool was_full = app->is_fullscreen();
    push_key(SDLK_F11, true);
    step();
    EXPECT_NE(app->is_fullscreen(), was_full);
    EXPECT_FALSE(world().input().key_held(Key::f11)) << "F11 belongs to the window";
    push_key(SDLK_F11, false);
    push_key(SDLK_RETURN, true, KMOD_LALT);
    step();
    EXPECT_EQ(app->is_fullscreen(), was_full) << "Alt+Enter toggles back";
    EXPECT_FALSE(world().input().key_held(Key::enter));
}

TEST_F(Window, ClicksLandWhereTheLetterboxShowsThem) {
    std::vector<std::pair<int, int>> sizes = {{0, 0}};
    if (testing::video_driver() == "dummy") sizes.push_back({1000, 700}), sizes.push_back({1400, 500});
    for (auto [w, h] : sizes) {
        if (w) SDL_SetWindowSize(app->window(), w, h);
        step();
        push_button(300, 120, true);
        step();
        const PointerState& p = world().input().pointer(0);
        EXPECT_TRUE(p.pressed[0]) << w << "x" << h;
        EXPECT_NEAR(p.raw_x, 300, 1.5) << w << "x" << h;
        EXPECT_NEAR(p.raw_y, 120, 1.5) << w << "x" << h;
        EXPECT_NEAR(p.room_x, 300, 1.5) << "view 0 of the start room shows the room as it is";
        push_button(300, 120, false);
        push_button(600, 400, true, 0, SDL_BUTTON_RIGHT);
        step();
        EXPECT_TRUE(world().input().pointer(0).released[0]);
        EXPECT_TRUE(world().input().pointer(0).pressed[1]);
        push_button(600, 400, false, 0, SDL_BUTTON_RIGHT);
        step();
    }
}

TEST_F(Window, FingersAreDevicesAndTouchMadeMouseEventsAreNotCountedAgain) {
    step();
    push_finger(SDL_FINGERDOWN, 11, 200, 100);
    push_finger(SDL_FINGERDOWN, 12, 700, 300);
    // SDL's own mouse copy of the first touch, which must not press anything a second time.
    push_button(650, 450, true, SDL_TOUCH_MOUSEID);
    step();
    const Input& in = world().input();
    EXPECT_TRUE(in.pointer(0).pressed[0]);
    EXPECT_TRUE(in.pointer(1).pressed[0]);
    EXPECT_NEAR(in.pointer(0).raw_x, 200, 2);
    EXPECT_NEAR(in.pointer(1).raw_x, 700, 2);
    EXPECT_NEAR(in.pointer(1).raw_y, 300, 2);
    for (int d = 2; d < pointer_devices; ++d) EXPECT_FALSE(in.pointer(d).held[0]) << d;
    push_finger(SDL_FINGERUP, 11, 200, 100);
    step();
    EXPECT_TRUE(world().input().pointer(0).released[0]);
    EXPECT_TRUE(world().input().pointer(1).held[0]);
}

TEST_F(Window, ADialogTakesTheInputUntilItIsAnswered) {
    step();
    services.dialogs->ask_text("Name", "");
    ASSERT_TRUE(app->dialogs().is_open()) << "the window's overlay answers the game's dialogs";
    push_text("Bo");
    step();
    push_key(SDLK_RETURN, true);
    step();
    EXPECT_FALSE(app->dialogs().is_open());
    EXPECT_FALSE(world().input().key_held(Key::enter)) << "the game never saw the Enter that answered";
    EXPECT_EQ(world().input().keyboard_string, "") << "nor the typing";
    for (int i = 0; i < 5; ++i) {
        step();   // Enter still held after the dialog has gone
        EXPECT_FALSE(world().input().key_held(Key::enter)) << "step " << i;
    }
    push_key(SDLK_RETURN, false);
    step();
    push_key(SDLK_RETURN, true);
    step();
    EXPECT_TRUE(world().input().key_pressed(Key::enter)) << "a new press is the game's again";
}

TEST_F(Window, StepsComeAtTheRoomsRateAndCatchUpOnlyAFew) {
    const std::uint64_t start = app->steps_run();
    ASSERT_TRUE(app->frame(1.0 / 120));
    ASSERT_TRUE(app->frame(1.0 / 120));
    EXPECT_EQ(app->steps_run() - start, 1u);
    ASSERT_TRUE(app->frame(3.0));
    EXPECT_EQ(app->steps_run() - start, 1u + FrameClock::default_max_steps);
}

// A level at --fps 30 runs 30 steps in a second of frames: the room file says 60, and
// the runner puts the room's rate to the setting's in its first step.
TEST(WindowRate, ALevelStepsAtThePlayRateOnTheWindowsClock) {
    for (int fps : {30, 60}) {
        testing::GameWindow win("R_DEV_RUN", fps);
        ASSERT_TRUE(win.app) << win.error;
        WindowApp& app = *win.app;
        // Frames of a 60 Hz display, simulated: the level's warm-up and restart first.
        for (int i = 0; i < 120 && app.world().room().name != "R_DEV_RUN"; ++i) ASSERT_TRUE(app.frame(1.0 / 60));
        for (int i = 0; i < 120; ++i) ASSERT_TRUE(app.frame(1.0 / 60));
        ASSERT_EQ(app.world().room().speed, fps);
        const std::uint64_t before = app.steps_run();
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(app.frame(1.0 / 60));
        EXPECT_EQ(app.steps_run() - before, static_cast<std::uint64_t>(fps)) << "--fps " << fps;
    }
}

TEST(WindowRate, AnUnknownRoomIsRefusedBeforeTheGameStarts) {
    testing::GameWindow win("NO_SUCH_ROOM");
    EXPECT_EQ(win.app, nullptr);
    EXPECT_EQ(win.error, "no room named NO_SUCH_ROOM");
}

TEST_F(Window, F12SavesAScreenshotInTheSaveFolder) {
    step();
    push_key(SDLK_F12, true);
    step();
    EXPECT_FALSE(world().input().key_held(Key::f12)) << "F12 belongs to the window";
    // The name carries the time; look for the one PNG written there.
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(save.file("screenshots"), ec)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    RgbaImage img;
    std::string why;
    ASSERT_TRUE(testing::read_png(read_whole_file(files[0].string()).value_or(""), img, why)) << why;
    EXPECT_EQ(img.width, 889);
    EXPECT_EQ(img.height, 500);
}

// Whether a program is on the PATH.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

TEST(WindowUnderXvfb, RunsTheWindowTestsOnARealXServer) {
    if (std::getenv("RITMO_TEST_VIDEO")) GTEST_SKIP() << "already the run under Xvfb";
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    ASSERT_FALSE(ec) << ec.message();
    VirtualScreen screen;
    std::string why;
    ASSERT_TRUE(screen.start(why)) << why;
    // With the renderer SDL picks, and with its software renderer, as on a machine
    // without a graphics card.
    for (const char* driver : {"SDL_RENDER_DRIVER", "SDL_RENDER_DRIVER=software"}) {
        std::string output;
        const int status = run_program({self, "--gtest_filter=Window.*"},
                                       // The X, D-Bus and GL client libraries keep a few
                                       // allocations to the end, which a sanitizer build would
                                       // report; the dummy-driver run keeps the leak check.
                                       {"DISPLAY=" + screen.display(), "XAUTHORITY", "WAYLAND_DISPLAY",
                                        "RITMO_TEST_VIDEO=x11", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                        "LSAN_OPTIONS=detect_leaks=0", driver},
                                       output);
        EXPECT_EQ(status, 0) << driver << "\n" << output;
    }
}

TEST(WindowlessMachine, SaysSoInOneLineAndSuggestsHeadless) {
    // No desktop session at all; and one where SDL is told to use X with no X server.
    const std::vector<std::vector<std::string>> machines = {
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"},
    };
    for (const auto& env : machines) {
        testing::TempFolder save;
        std::string output;
        const int status = run_program({RITMO_BINARY, "--save-dir", save.path()}, env, output);
        EXPECT_EQ(status, 1) << env.back();
        EXPECT_NE(output.find("--headless"), std::string::npos) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
}

TEST(HeadlessScreenshot, ShowsTheRoomAsTheWindowWould) {
    testing::TempFolder dir;
    const std::string file = dir.file("shot.png");
    std::string output;
    ASSERT_EQ(run_program({RITMO_BINARY, "--headless", "--steps", "60", "--screenshot", "50:" + file, "--save-dir", dir.path()},
                          {}, output),
              0)
        << output;
    RgbaImage from_file;
    std::string why;
    ASSERT_TRUE(testing::read_png(read_whole_file(file).value_or(""), from_file, why)) << why;
    EXPECT_EQ(from_file.width, 889);
    EXPECT_EQ(from_file.height, 500);

    // The same 50 steps here, drawn by the window's renderer.
    testing::Scenario s;
    s.start(first_game_room());
    s.step(50);
    RgbaImage here;
    ASSERT_TRUE(render_screenshot(s.world(), paint_game_frame, here));
    EXPECT_TRUE(here.pixels == from_file.pixels) << "the file is not the room at step 50";
    std::size_t lit = 0;
    for (std::size_t i = 0; i < here.pixels.size(); i += 4) lit += here.pixels[i] + here.pixels[i + 1] + here.pixels[i + 2] > 60;
    EXPECT_GT(lit, 1000u) << "the splash is on the screen";
}

// The game copied where its window module is not: a headless run needs nothing of the
// window backend, and a screenshot asked for is said to be impossible, not written.
TEST(HeadlessScreenshot, WithoutTheWindowModuleTheRunStillPlaysAndSaysSo) {
    if (!std::filesystem::exists(std::filesystem::path(RITMO_BINARY).parent_path() / "ritmo_window.so"))
        GTEST_SKIP() << "this build links the window backend into the executable";
    testing::TempFolder dir;
    const std::string alone = dir.file("ritmo");
    std::error_code ec;
    std::filesystem::create_hard_link(RITMO_BINARY, alone, ec);
    if (ec) std::filesystem::copy_file(RITMO_BINARY, alone, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::string output;
    ASSERT_EQ(run_program({alone, "--headless", "--steps", "30", "--save-dir", dir.file("save")}, {}, output), 0) << output;
    EXPECT_NE(output.find("ritmo headless: 30 steps"), std::string::npos) << output;
    const std::string file = dir.file("shot.png");
    EXPECT_EQ(run_program({alone, "--headless", "--steps", "30", "--screenshot", "20:" + file, "--save-dir", dir.file("save")},
                          {}, output),
              1);
    EXPECT_NE(output.find("cannot open the window backend"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace ritmo
