// game/state/sprites/beatgame.h
// The sprite numbers of sprites/beatgame.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/scenery.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/beatgame.def"
#define RITMO_SPRITE_AFTER end_of_scenery
#define RITMO_SPRITE_BEFORE before_beatgame
#define RITMO_SPRITE_END end_of_beatgame
#include "game/state/sprites/numbers.h"
