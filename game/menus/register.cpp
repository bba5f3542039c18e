// game/menus/register.cpp
// The menus' part of the game's tables: the set-ups of their rooms.
#include "game/menus/menu_principal.h"
#include "game/menus/return_rooms.h"
#include "game/registry.h"
#include "game/state/assets.h"

namespace ritmo {

void register_menus(GameAssets& a) {
    register_menu_principal(a.rooms);
    register_return_rooms(a.rooms);
}

}  // namespace ritmo
