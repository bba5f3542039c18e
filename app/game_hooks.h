// app/game_hooks.h
// What the window backend needs from the game (it does not link the game itself).
#pragma once

#include <cstdint>

#include "engine/draw/sprites.h"
#include "platform/sdl/sdl_app.h"

namespace ritmo {

// Paints one frame of a sprite with the game's painters into an RGBA buffer.
void paint_game_frame(const SpriteInfo& sprite, int frame, int width, int height, std::uint8_t* rgba);
// `level` 0 or more: the saved editor level the start opens (--level).
GameHooks game_window_hooks(int level = -1);

}  // namespace ritmo
