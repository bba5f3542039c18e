// game/state/sprites/ground.h
// The sprite numbers of sprites/ground.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/beatgame.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/ground.def"
#define RITMO_SPRITE_AFTER end_of_beatgame
#define RITMO_SPRITE_BEFORE before_ground
#define RITMO_SPRITE_END end_of_ground
#include "game/state/sprites/numbers.h"
