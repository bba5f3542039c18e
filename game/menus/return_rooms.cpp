#include "game/menus/return_rooms.h"

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"

namespace ritmo {

namespace {

// A menu room's set-up: menu context, the next level entered fresh, the menu loop kept.
void menu_room(World& w) {
    Globals& g = globals_of(w);
    g.ya[0] = 0;
    g.juego[0] = 2;
    w.create_instance(k::O_MUSICA_MENUS, 0, 0);
    w.create_instance(k::OPEN, 0, 0);
}

// The adventure map ends practice: the world and gold levels it opens start without it.
void adventure_map_room(World& w) {
    globals_of(w).practixd[0] = 0;
    menu_room(w);
}

// The master vault plays in level context with the menu loop.
void vault_room(World& w) {
    Globals& g = globals_of(w);
    g.ya[0] = 0;
    g.juego[0] = 1;
    w.create_instance(k::O_MUSICA_MENUS, 0, 0);
    w.create_instance(k::OPEN, 0, 0);
}

}  // namespace

// O_MENU_LEVELS, O_MENU_LVL_SP and the clip room R_INTRO_STORY have no set-up.
void register_return_rooms(RoomTable& rooms) {
    for (const char* room : {"O_MENU_SELECT_MODE", "O_MENU_LVL_DN", "O_MENU_LVL_QL"}) rooms.set_setup(room, menu_room);
    rooms.set_setup("O_MENU_ADVENTURE_LEVELS", adventure_map_room);
    rooms.set_setup("VAULT_MASTER", vault_room);
}

}  // namespace ritmo
