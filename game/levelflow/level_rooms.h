// game/levelflow/level_rooms.h
// The level rooms' set-up. Every level room is one row of the level table
// (game/state/levels.def); its set-up writes the run state a level starts from (with the
// row's play mode, touch layout, walking tier and tile palettes), the level's identity
// value, its music-selection flag, and makes the four level services (the two tile
// tinters, the opening curtain, the pause button).
#pragma once

#include "game/levelflow/music_flags.h"
#include "game/state/levels.h"

namespace ritmo {

class RoomTable;
class World;

using LevelRoom = LevelRow;

// The set-up of a row: run state, identity, music, then the services, in that order.
void set_up_level_room(World& w, const LevelRoom& row);

// Registers the set-up of every row.
void register_level_rooms(RoomTable& rooms);

}  // namespace ritmo
