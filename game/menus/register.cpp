// game/menus/register.cpp
// The menus' part of the game's tables: the set-ups of their rooms.
#include "game/menus/menu_principal.h"
#include "game/registry.h"
#include "game/state/assets.h"

namespace ritmo {

void register_menus(GameAssets& a) { register_menu_principal(a.rooms); }

}  // namespace ritmo
