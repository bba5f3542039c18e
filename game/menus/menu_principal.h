// game/menus/menu_principal.h
// The main menu room MENU_PRINCIPAL, as far as the start of the game needs it: the room
// the language choice leads to, whose set-up frees the input lock and opens with a curtain.
#pragma once

namespace ritmo {

class RoomTable;

void register_menu_principal(RoomTable& rooms);

}  // namespace ritmo
