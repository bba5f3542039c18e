// game/state/rooms.h
// Room set-up routines and fonts, registered by name.
#pragma once

namespace ritmo {

class RoomTable;
class FontRegistry;

// Registers the set-up routine of every room that has one.
void register_room_setups(RoomTable& rooms);
// Registers the game's fonts.
void register_game_fonts(FontRegistry& fonts);

}  // namespace ritmo
