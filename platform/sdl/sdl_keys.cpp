/*
 * Translates an SDL key code by trying the contiguous runs first, each as an offset from its first
 * key, then a switch for single codes; anything else becomes Key::none.
 */
#include "platform/sdl/sdl_keys.h"

namespace ritmo {

Key key_from_sdl(SDL_Keycode code) {
    // Relies on Key listing its letters in one unbroken ascending run: SDLK_c is 2 past SDLK_a, so
    // it gives the value two after Key::a.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::n0) + (code - SDLK_0));
    // SDL numbers the keypad's 0 after its 9, so this run starts at 1 and the switch takes 0.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::n1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_KP_0: return Key::n0;
        case SDLK_SPACE: return Key::space;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::escape;   // a phone's back button
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_TAB: return Key::tab;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::control;
        case SDLK_LALT:
        case SDLK_RALT: return Key::alt;
        case SDLK_DELETE: return Key::delete_key;
        case SDLK_HOME: return Key::home;
        case SDLK_END: return Key::end;
        default: return Key::none;
    }
}

}  // namespace ritmo
