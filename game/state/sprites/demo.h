// game/state/sprites/demo.h
// The sprite numbers of sprites/demo.def, as spr::NAME, after the previous fragment's.
#pragma once

#define RITMO_SPRITE_ROWS "game/state/sprites/demo.def"
#define RITMO_SPRITE_AFTER 0
#define RITMO_SPRITE_BEFORE before_demo
#define RITMO_SPRITE_END end_of_demo
#include "game/state/sprites/numbers.h"
