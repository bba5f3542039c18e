#include "game/game.h"

#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/play_objects.h"
#include "game/visuals/ground.h"

namespace ritmo {

namespace {
// Kinds the broad phase need not hold: no collision rule meets them, they move or change
// every step, and the few queries that name one look at them one by one. The pictures
// that only fade or run out (the body makes a trail square every step), and the editor's
// controls and palette cells, which ride with the view at the end of every step.
constexpr int kept_apart[] = {
    k::o_cuadrado_blanco_2, k::o_cuadrado_blanco_xddd, k::particula_view_xdd, k::particula_view_xdd2,
    k::O_ESTELA_XD,         k::O_RAYITO_XD,
    k::E_CREA_COSAS,        k::obj_construir,          k::obj_seleccionar,    k::obj_rotate,
    k::obj_edDown,          k::obj_nodelet,            k::obj_nodelet2,       k::obj_play_game,
    k::obj_stop_game,       k::obj_reset,              k::obj_back,           k::obj_flecha_der,
    k::obj_flecha_izq,      k::obj_shareBtn,           k::E_CAMERA,
};
}  // namespace

std::span<const int> kinds_kept_apart() { return kept_apart; }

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
    for (int kind : kept_apart) world->keep_apart(kind);
    give_ground_drawers(*world);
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
