// The options in a real SDL window: a tap on a toggle and the window closed at once, before
// the panel's save is due; the setting is in the save file all the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/io/ini.h"
#include "tests/support/game_window.h"

namespace ritmo {
namespace {

// A point of the menu room (1920 by 1080, shown whole).
void push_room_button(WindowApp& app, double room_x, double room_y, bool down) {
    testing::push_button(app, room_x * 889 / 1920, room_y * 500 / 1080, down);
}

TEST(OptionsWindow, ClosingTheWindowWritesASaveStillPending) {
    testing::GameWindow win("O_MENU_GRAPHICS");
    ASSERT_TRUE(win.app) << win.error;
    WindowApp& app = *win.app;
    World& w = win.world();
    for (int i = 0; i < 5; ++i) win.frame();
    ASSERT_EQ(w.room().name, "O_MENU_GRAPHICS");
    const std::uint64_t before = app.steps_run();
    push_room_button(app, 560, 340, true);   // the sound toggle
    win.frame();
    push_room_button(app, 560, 340, false);
    win.frame();
    ASSERT_EQ(globals_of(w).sonido[0], 1);
    ASSERT_LT(app.steps_run() - before, 5u) << "the panel's save is not due yet";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(w.game_ended());
    IniFile ini;
    ASSERT_TRUE(ini.open("data.ini"));
    EXPECT_EQ(ini.read_real("perfil", "global.sonido[00]", -1), 1);
}

}  // namespace
}  // namespace ritmo
