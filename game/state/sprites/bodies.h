// game/state/sprites/bodies.h
// The sprite numbers of sprites/bodies.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/ground.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/bodies.def"
#define RITMO_SPRITE_AFTER end_of_ground
#define RITMO_SPRITE_BEFORE before_bodies
#define RITMO_SPRITE_END end_of_bodies
#include "game/state/sprites/numbers.h"
