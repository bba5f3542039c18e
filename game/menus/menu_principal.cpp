#include "game/menus/menu_principal.h"

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"

namespace ritmo {

void register_menu_principal(RoomTable& rooms) {
    rooms.set_setup("MENU_PRINCIPAL", [](World& w) {
        // The curtain takes the lock again at once and holds it for its ten steps; the
        // menu's buttons answer from then on, whatever the room before left behind.
        globals_of(w).mensajes[0] = 0;
        w.create_instance(k::OPEN, 0, 0);
        w.create_instance(k::O_MUSICA_MENUS, 0, 0);
    });
}

}  // namespace ritmo
