#include "game/startup/o_inicio.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/startup/level_tracks.h"
#include "game/startup/particle_set.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sounds.h"
#include "game/state/sprites/startup.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr int menu_music_priority = 10;

template <std::size_t N>
void clear_from_1(NumArray<N>& flags) {
    for (std::size_t i = 1; i < N; ++i) flags[i] = 0;
}

}  // namespace

void tune_particles_for_os(World& w) {
    Globals& g = globals_of(w);
    if (w.services().settings.os == OsKind::mobile) {
        g.repeticiones = 7;
        g.contapart = 10;
    } else {
        g.repeticiones = 2;
        g.contapart = 600;
    }
}

void O_INICIO::on_create() {
    Globals& g = globals_of(*this);
    sprite_index = spr::S_INICIO;
    transparencia = 0;
    image_alpha = 0;

    g.mododejuego = 1;
    g.mododejuegoreal = 1;
    g.valocidad[1] = 3;
    g.playtes = vehicle_row(Vehicle::cube).number;
    g.zoomalv = 1;
    g.android = 1;
    g.windows = 0;
    g.paginasw = g.paginasp = g.paginadn = g.paginaql = g.paginabr = 1;
    g.pagina = 1;
    g.lugarclassic = 1;
    g.lugarmodes = 1;
    g.poselect[0] = 1;
    g.storysalto = 0;
    g.secuencia = 0;
    g.storysounds[1] = g.spacelvlss[1] = g.darknesy[1] = g.dorados[1] = g.copterlvls[1] = 0;
    g.dashbr[0] = g.dashql[0] = 0;

    // First values of saved keys; the save loader, created next, replaces every one.
    g.sistemafps = 60;
    g.monedasxd = 0;
    g.story[1] = 1;
    g.winner[5] = 0;
    g.winneraventure = g.winnerpmitrixs = g.winnerhalloweeen = g.winnertelvan = g.winnerbeats = 0;

    tune_particles_for_os(world());
    build_shared_particles(world());
}

void O_INICIO::on_game_start() { alarm[1] = 2; }

void O_INICIO::on_timer(int n) {
    if (n != 1) return;
    Globals& g = globals_of(*this);
    // The loader has run by now, so the sound setting is the saved one. With sound off the
    // music is stopped again within this handler: nothing is heard.
    world().audio().play(snd::Menu_SC, menu_music_priority, true);
    if (real_eq(g.sonido[0], 1)) stop_level_tracks(world());

    // No icon choice and no setting here: the saved ones stay in force.
    g.world[1] = 1;
    g.posicion = g.roomis = g.lugar = 0;
    g.ganadores[0] = g.sprites[0] = g.selection[0] = 1;
    for (int i = 0; i <= 4; ++i) g.posiciones[i] = 0;
    g.modo[0] = 1;
    g.frapsxd[0] = 60;
    g.libreview[0] = 1;
    g.librevuelo[0] = 0;
    g.practixd[0] = 0;
}

// Steps 1 to 100 raise the opacity to 1, step 101 turns, steps 102 to 201 lower it to 0
// and step 202 leaves for the language room. Sums of 0.01 miss 1 and 0 by a rounding
// error, hence the tolerant tests.
void O_INICIO::on_step() {
    if (real_eq(transparencia, 0)) {
        if (real_lt(image_alpha, 1)) {
            image_alpha += splash_fade_per_step;
        } else {
            transparencia = 1;
        }
    } else if (real_eq(transparencia, 1)) {
        if (real_gt(image_alpha, 0)) {
            image_alpha -= splash_fade_per_step;
        } else {
            transparencia = 2;
            world().goto_room("M_SELECT_LENGUAGE_0");
        }
    }
}

// A run started for one room (--room) goes there once the start room has given its
// defaults and loaded the save file, as a menu would leave it: fresh, with no warm-up
// done. The splash and the language room are passed over.
void O_INICIO::on_end_step() {
    Globals& g = globals_of(*this);
    if (g.room_override.empty()) return;
    const std::string room = g.room_override;
    g.room_override.clear();
    g.ya[0] = 0;
    world().goto_room(room);
}

void valores_setup(World& w) {
    Globals& g = globals_of(w);
    g.juego[0] = 2;
    g.editortest = 1;
    g.dimension[0] = 0;
    g.velocidad[0] = 0;
    g.gravedad[0] = 1;
    // Timer 1 of the start-up object sets 1 before the menus see it.
    g.modo[0] = 0;
    g.zoom[0] = 0;
    g.color[0] = 0;
    g.colorrealxd = 16777215;
    g.cuadros[0] = 60;
    g.flip = 0;
    g.xxx = 1;
    g.vuela[0] = 0;
    g.teni[0] = 0;
    g.xang[0] = 0;
    g.pause = 0;
    g.categoria = 1;
    g.qlcategoria = 1;
    g.storyselect = 1;
    g.anuncio[0] = 0;

    clear_from_1(g.vantor1);
    clear_from_1(g.vantor2);
    clear_from_1(g.vantor3);
    clear_from_1(g.vantor4);
    clear_from_1(g.vantor5);
    clear_from_1(g.brundle1);
    clear_from_1(g.brundle2);
    clear_from_1(g.brundle3);
    clear_from_1(g.brundle4);
    clear_from_1(g.brundle5);
    clear_from_1(g.quillon1);
    clear_from_1(g.quillon2);
    clear_from_1(g.quillon3);
    clear_from_1(g.quillon4);
    clear_from_1(g.quillon5);
}

void register_valores(RoomTable& rooms) { rooms.set_setup("Valores", valores_setup); }

}  // namespace ritmo
