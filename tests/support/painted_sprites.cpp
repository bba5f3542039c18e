/*
 * Finds sprites by name in the game's asset table and paints single frames of them. Each call
 * paints on a new canvas, so nothing is kept between calls.
 */
#include "tests/support/painted_sprites.h"

#include "game/art/painters/painters.h"
#include "game/state/assets.h"

namespace ritmo::testing {

const SpriteInfo& sprite_named(const char* name) {
    const SpriteRegistry& sprites = game_assets().sprites;
    return *sprites.get(sprites.find(name));
}

paint::Canvas painted(const SpriteInfo& s, int frame) {
    paint::Canvas c(s.width, s.height);
    paint_sprite_frame(s, frame, c);
    return c;
}

// The canvas is a temporary, so its pixels must be returned by value.
std::vector<std::uint8_t> pixels_of(const SpriteInfo& s, int frame) { return painted(s, frame).pixels(); }

std::vector<std::uint8_t> pixels_of(const char* name, int frame) { return pixels_of(sprite_named(name), frame); }

}  // namespace ritmo::testing
