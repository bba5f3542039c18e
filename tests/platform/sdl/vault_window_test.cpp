// A vault in a real SDL window: a click on the text box, a phrase typed on the keyboard,
// a click on the send button and the keeper's answer; then the open door onto its clip.
// With RITMO_VAULT_SHOTS set to a folder, the window's picture of each is saved there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/png_file.h"
#include "tests/support/game_window.h"

namespace ritmo {
namespace {

// A point of the vault room (1920 by 1080, shown whole).
void push_room_button(WindowApp& app, double room_x, double room_y, bool down) {
    testing::push_button(app, room_x * 889 / 1920, room_y * 500 / 1080, down);
}

void push_text(WindowApp& app, const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(app.window());
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void shot(WindowApp& app, const char* name) {
    const char* folder = std::getenv("RITMO_VAULT_SHOTS");
    if (!folder || !*folder) return;
    RgbaImage shown;
    ASSERT_TRUE(app.capture_window(shown));
    EXPECT_TRUE(write_png(std::string(folder) + "/" + name, shown));
}

TEST(VaultWindow, AClickTheKeyboardAndTheSendButtonGetTheKeepersAnswerAndTheDoorOpens) {
    testing::GameWindow win("VAULT_DARKNESS");
    ASSERT_TRUE(win.app) << win.error;
    WindowApp& app = *win.app;
    World& w = win.world();
    Globals& g = globals_of(w);
    for (int i = 0; i < 20; ++i) win.frame();
    ASSERT_EQ(w.room().name, "VAULT_DARKNESS");
    ASSERT_EQ(g.mensajes[0], 0);
    push_room_button(app, 860, 800, true);
    win.frame();
    push_room_button(app, 860, 800, false);
    win.frame();
    for (const char* c : {"h", "o", "l", "a"}) {
        push_text(app, c);
        win.frame();
    }
    win.frame();
    EXPECT_EQ(g.textoboveda, "hola");
    shot(app, "window_typed.png");
    push_room_button(app, 1330, 800, true);
    win.frame();
    push_room_button(app, 1330, 800, false);
    win.frame();
    EXPECT_EQ(g.queseyo, 2);
    EXPECT_EQ(g.dialogo[2], "Hola, pequeño cubo. Pocos llegan hasta aquí.");
    shot(app, "window_reply.png");
    // The DN pack won: the door shows open 120 steps later, and a click plays clip 2.
    for (int i = 1; i <= 5; ++i) g.windn[i] = 1;
    for (int i = 0; i < 125; ++i) win.frame();
    shot(app, "window_door_open.png");
    push_room_button(app, 1660, 400, true);
    win.frame();
    push_room_button(app, 1660, 400, false);
    for (int i = 0; i < 32; ++i) win.frame();
    EXPECT_EQ(w.room().name, "R_INTRO_STORY");
    EXPECT_EQ(g.secuencia, 2);
    for (int i = 0; i < 60; ++i) win.frame();
    shot(app, "window_clip_2.png");
}

}  // namespace
}  // namespace ritmo
