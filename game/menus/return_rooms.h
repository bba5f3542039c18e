// game/menus/return_rooms.h
// The menu rooms that finished levels go back to, as far as play needs them before the
// menus are built: a room to land in, the menu music where its set-up keeps it, and the
// fresh-entry mark that makes the next level warm up.
#pragma once

namespace ritmo {

class RoomTable;

void register_return_rooms(RoomTable& rooms);

}  // namespace ritmo
