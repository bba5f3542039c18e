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
    for (const char* room : {"O_MENU_SELECT_MODE", "O_MENU_LVL_DN", "O_MENU_LVL_QL", "O_MENU_ADVENTURE_LEVELS"})
        rooms.set_setup(room, menu_room);
    rooms.set_setup("VAULT_MASTER", vault_room);
}

}  // namespace ritmo
