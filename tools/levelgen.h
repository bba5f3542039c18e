// tools/levelgen.h
// One level made and proven: its course laid out by its pack's design on its track's
// sections, played by the automatic player at 60 and at 30 steps per second, and kept with
// its inputs when both reach the level end and their figures fall within the pack's
// difficulty row (and, in a coin level, one run at 60 takes every coin); attempts with
// other seeds follow a course that fails, then as many whose pace is moved by how far
// the first ones' presses a second fell off the level's band, the gentle form last; and
// where none was kept and some outlasted the level's track, all of them once more a bar
// shorter.
#pragma once

#include <string>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

struct LevelMade {
    bool kept = false;
    std::string row;   // the level's line of the table of levels
};

// Writes DATA/rooms/ROOM.room, DATA/replays/ROOM.txt and ROOM-30.txt, and ROOM-coins.txt
// in a coin level. The room as made replaces the one among the assets.
LevelMade make_level(GameAssets& assets, const std::string& data, const std::string& room, int attempts);

// The head of the table of levels, its columns named.
std::string level_table_head();

}  // namespace ritmo
