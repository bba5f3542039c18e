#include "game/game.h"

#include "game/state/assets.h"
#include "game/state/globals.h"

namespace ritmo {

std::unique_ptr<World> make_game_world(Services& services, std::uint64_t seed, int fps, std::string_view room) {
    return make_game_world(game_assets(), services, seed, fps, room);
}

std::unique_ptr<World> make_game_world(const GameAssets& a, Services& services, std::uint64_t seed, int fps,
                                       std::string_view room) {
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
    // The play rate follows it; g.sistemafps stays the player's setting, so the writers
    // of the options never store it.
    if (fps == 30 || fps == 60) globals_of(*world).fps_override = fps;
    globals_of(*world).room_override = std::string(room);
    return world;
}

void open_saved_level_at_start(World& w, int number) {
    Globals& g = globals_of(w);
    g.room_override = "R_EDITOR";
    g.newlevel = 0;
    g.loading = 1;
    g.room_estable = 5;
    g.leveload = std::to_string(number);
}

std::string_view first_game_room() { return "Valores"; }

}  // namespace ritmo
