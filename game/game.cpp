#include "game/game.h"

#include "game/state/assets.h"
#include "game/state/globals.h"

namespace ritmo {

std::unique_ptr<World> make_game_world(Services& services, std::uint64_t seed, int fps, std::string_view room) {
    const GameAssets& a = game_assets();
    WorldParts parts;
    parts.kinds = &a.kinds;
    parts.sprites = &a.sprites;
    parts.sounds = &a.sounds;
    parts.fonts = &a.fonts;
    parts.rooms = &a.rooms;
    parts.services = &services;
    parts.globals = std::make_unique<Globals>();
    parts.seed = seed;
    auto world = std::make_unique<World>(std::move(parts));
    if (fps == 30 || fps == 60) {
        // The start-up's save loader reads the saved setting over this; it puts the
        // override back afterwards, leaving the file's value in the file.
        globals_of(*world).sistemafps = fps;
        globals_of(*world).fps_override = fps;
    }
    globals_of(*world).room_override = std::string(room);
    return world;
}

std::string_view first_game_room() { return "Valores"; }

}  // namespace ritmo
