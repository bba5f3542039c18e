#include "game/menus/setups.h"

#include "engine/core/world.h"
#include "game/startup/particle_set.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"

namespace ritmo {

namespace {

constexpr double menu_speed_factor = 0.25;   // the lowest speed factor that is not a stop
constexpr double vault_theme_colour = 6;

void reset_pack_pages(Globals& g) { g.paginasw = g.paginasp = g.paginadn = g.paginaql = g.paginabr = 1; }

void create_music_keeper(World& w) { w.create_instance(k::O_MUSICA_MENUS, 0, 0); }

void main_menu(World& w) {
    Globals& g = globals_of(w);
    g.vantor3[8] = 0;
    g.storysalto = 0;
    g.lugar = 0;
    // Cleared before the opening curtain takes the lock again for its ten steps.
    g.mensajes[0] = 0;
    g.posiciones[0] = 0;
}

void mode_select(World& w) {
    Globals& g = globals_of(w);
    g.storysalto = 0;
    g.story[1] = 1;
    remove_shared_emitters(w);
    reset_pack_pages(g);
    g.lugar = 0;
    g.sprites[0] = 1;
}

void general_menu(World& w) {
    Globals& g = globals_of(w);
    g.vantor3[8] = 0;
    g.storysalto = 0;
    g.story[1] = 1;
    reset_pack_pages(g);
    g.lugar = 0;
    g.sprites[0] = 1;
}

void first_cube_page(World& w) { globals_of(w).sprites[0] = 1; }

void clips_menu(World& w) {
    Globals& g = globals_of(w);
    g.storysalto = 1;
    g.sprites[0] = 1;
}

// The auto-run layout the pack levels entered from these pages play in.
void auto_run_pack(World& w) {
    Globals& g = globals_of(w);
    g.mododejuego = 1;
    g.android = 0;
    g.windows = 1;
}

void adventure_map(World& w) {
    Globals& g = globals_of(w);
    g.practixd[0] = 0;
    g.mododejuego = 2;
    g.world[1] = 1;
    g.android = 1;
    g.windows = 0;
    g.muspace[0] = 0;
    g.click = 0;
    g.direccion = 0;
}

void adventure_vault(World& w) {
    Globals& g = globals_of(w);
    g.practixd[0] = 0;
    g.posicion = 11;
    g.click = 0;
    g.direccion = 0;
}

// A practice mode turned on in an earlier level would otherwise carry into every level
// started from the browser, whose completion then records nothing.
void browser(World& w) { globals_of(w).practixd[0] = 0; }

constexpr MenuSetup rows[] = {
    {"MENU_PRINCIPAL", 1, 1, main_menu, false},
    {"O_MENU_SELECT_MODE", 1, 2, mode_select, false},
    {"O_MENU_GENERAL", 1, 2, general_menu, false},
    {"O_MENU_GRAPHICS", 1, keep, first_cube_page, false},
    {"O_MENU_ICONOS_XD", 1, 3, first_cube_page, false},
    {"O_MENU_GANADORES", 3, keep, first_cube_page, false},
    {"O_MENU_CLIPS", 1, keep, clips_menu, false},
    {"O_MENU_LVL_DN", 2, keep, auto_run_pack, false},
    {"O_MENU_LVL_QL", 1, keep, auto_run_pack, false},
    {"O_MENU_ADVENTURE_LEVELS", 2, keep, adventure_map, true},
    {"O_MENU_WORLD_02", 4, keep, adventure_vault, false},
    {"O_MENU_BROWSER", 2, keep, browser, false},
};

void run_row(World& w, const MenuSetup& row) {
    Globals& g = globals_of(w);
    if (row.room_estable != keep) g.room_estable = row.room_estable;
    if (row.roomis != keep) g.roomis = row.roomis;
    if (row.own) row.own(w);
    menu_common_block(w, row.curtain_at_view_left);
}

// The two vaults with a set-up: play context 1 and the vault's theme colour, not the
// menu block; the master vault also keeps the menu music.
void vault_setup(World& w, bool with_music) {
    Globals& g = globals_of(w);
    g.room_estable = 4;
    g.ya[0] = 0;
    g.juego[0] = 1;
    g.dimension[0] = 0;
    g.velocidad[0] = menu_speed_factor;
    g.gravedad[0] = 1;
    g.color[0] = vault_theme_colour;
    if (with_music) create_music_keeper(w);
    w.create_instance(k::OPEN, 0, 0);
}

}  // namespace

const MenuSetup* menu_setups(int& count) {
    count = static_cast<int>(std::size(rows));
    return rows;
}

void menu_common_block(World& w, bool curtain_at_view_left) {
    Globals& g = globals_of(w);
    g.ya[0] = 0;
    g.juego[0] = 2;
    g.dimension[0] = 0;
    g.velocidad[0] = menu_speed_factor;
    g.gravedad[0] = 1;
    g.color[0] = 0;
    g.nivel[1] = 1;
    create_music_keeper(w);
    w.create_instance(k::OPEN, curtain_at_view_left ? w.room().view.x : 0, 0);
}

void register_menu_rows(RoomTable& rooms, const MenuSetup* more, int count) {
    for (int i = 0; i < count; ++i) {
        const MenuSetup& row = more[i];
        rooms.set_setup(row.room, [&row](World& w) { run_row(w, row); });
    }
}

void register_menu_setups(RoomTable& rooms) {
    register_menu_rows(rooms, rows, static_cast<int>(std::size(rows)));
    rooms.set_setup("VAULT_DARKNESS", [](World& w) { vault_setup(w, false); });
    rooms.set_setup("VAULT_MASTER", [](World& w) { vault_setup(w, true); });
}

}  // namespace ritmo
