// game/state/sprites/play.h
// The sprite numbers of sprites/play.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/startup.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/play.def"
#define RITMO_SPRITE_AFTER end_of_startup
#define RITMO_SPRITE_BEFORE before_play
#define RITMO_SPRITE_END end_of_play
#include "game/state/sprites/numbers.h"
