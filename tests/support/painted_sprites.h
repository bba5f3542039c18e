// tests/support/painted_sprites.h
// The game's sprites as its painters draw them, for tests that look at or tell apart the
// pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw/sprites.h"
#include "game/art/painters/canvas.h"

namespace ritmo::testing {

// The sprite of the game's table with that name (the name must be there).
const SpriteInfo& sprite_named(const char* name);

// One frame of a sprite, painted on a canvas of its size.
paint::Canvas painted(const SpriteInfo& s, int frame);

// The same frame's pixels, four bytes each, to compare pictures by.
std::vector<std::uint8_t> pixels_of(const SpriteInfo& s, int frame);
std::vector<std::uint8_t> pixels_of(const char* name, int frame);

}  // namespace ritmo::testing
