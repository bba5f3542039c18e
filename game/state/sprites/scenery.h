// game/state/sprites/scenery.h
// The sprite numbers of sprites/scenery.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/levelfiles.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/scenery.def"
#define RITMO_SPRITE_AFTER end_of_levelfiles
#define RITMO_SPRITE_BEFORE before_scenery
#define RITMO_SPRITE_END end_of_scenery
#include "game/state/sprites/numbers.h"
