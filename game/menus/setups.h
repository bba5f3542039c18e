// game/menus/setups.h
// What a menu room does when it is entered: one common block (menu context, the calm
// run state the level objects read, then the menu music keeper and the opening curtain)
// and, per room, its back target g.room_estable, the main screen shown g.roomis, and a
// few lines of its own. The rows are one table; the vaults' set-ups, which differ in
// more than values, stand beside it.
#pragma once

#include <string_view>

namespace ritmo {

class World;
class RoomTable;

// -1 leaves the global as the screen before left it.
inline constexpr double keep = -1;

struct MenuSetup {
    std::string_view room;
    double room_estable;
    double roomis;
    void (*own)(World&);        // the room's own lines; nullptr for none
    bool curtain_at_view_left;  // the adventure map's curtain follows its scrolled view
};

// Every row, in the order the rooms are listed in the table.
const MenuSetup* menu_setups(int& count);

// The common block, with the curtain at the room origin or at the view's left edge.
void menu_common_block(World& w, bool curtain_at_view_left = false);

void register_menu_setups(RoomTable& rooms);

// Rows of the same table that another part of the game keeps beside its own rooms (the
// editor's hub and my-levels room); `rows` must last as long as the room table.
void register_menu_rows(RoomTable& rooms, const MenuSetup* rows, int count);

}  // namespace ritmo
