// platform/sdl/sdl_keys.h
// SDL's key codes onto the keys the game reads.
#pragma once

#include <SDL_keycode.h>

#include "engine/input/keys.h"

namespace ritmo {

// Key::none for a key the game has no name for. Letters and digits follow the keyboard
// layout (the key that types "z" is Key::z); the keypad's digits and Enter count as the
// main ones.
Key key_from_sdl(SDL_Keycode code);

}  // namespace ritmo
