/*
 * Gathers the game's world builder, sprite painter, sounds and composer into the hooks handed to
 * the window backend. Painting goes through a temporary canvas.
 */
#include "app/game_hooks.h"

#include <cstring>
#include <string>

#include "game/game.h"
#include "game/state/assets.h"
#include "game/art/composer.h"
#include "game/art/recipes.h"
#include "game/art/painters/painters.h"

namespace ritmo {

void paint_game_frame(const SpriteInfo& sprite, int frame, int width, int height, std::uint8_t* rgba) {
    paint::Canvas canvas(width, height);
    paint_sprite_frame(sprite, frame, canvas);
    // The copy's length comes from the canvas, so rgba must have room for all its pixels.
    std::memcpy(rgba, canvas.pixels().data(), canvas.pixels().size());
}

GameHooks game_window_hooks(int level) {
    GameHooks h;
    h.make_world = [level](Services& s, std::uint64_t seed, int fps, const std::string& room) {
        auto world = make_game_world(s, seed, fps, room);
        // The default of -1 skips this and leaves the world as made.
        if (level >= 0) open_saved_level_at_start(*world, level);
        return world;
    };
    h.first_room = std::string(first_game_room());
    h.paint = paint_game_frame;
    h.sounds = &game_assets().sounds;
    h.synth = synthesise_sound;
    h.music.composed = is_composed;
    h.music.compose = compose_sound;
    return h;
}

}  // namespace ritmo
