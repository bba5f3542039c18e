// game/levelflow/dev_rooms.h
// Development rooms of a level's life, set up as level rooms are: R_DEV_PRACTICE (gold
// level 3: practice, its checkpoints and the coins) and R_DEV_PAUSE (a BR pack level: the
// pause screen and the frame-rate meter).
#pragma once

namespace ritmo {

class RoomTable;

void register_level_dev_rooms(RoomTable& rooms);

}  // namespace ritmo
