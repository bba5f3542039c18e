// game/state/sprites/startup.h
// The sprite numbers of sprites/startup.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/demo.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/startup.def"
#define RITMO_SPRITE_AFTER end_of_demo
#define RITMO_SPRITE_BEFORE before_startup
#define RITMO_SPRITE_END end_of_startup
#include "game/state/sprites/numbers.h"
