// game/state/sprites/old_cube.h
// The sprite numbers of sprites/old_cube.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/bodies.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/old_cube.def"
#define RITMO_SPRITE_AFTER end_of_bodies
#define RITMO_SPRITE_BEFORE before_old_cube
#define RITMO_SPRITE_END end_of_old_cube
#include "game/state/sprites/numbers.h"
