// game/state/sprites/menus.h
// The sprite numbers of sprites/menus.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/play.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/menus.def"
#define RITMO_SPRITE_AFTER end_of_play
#define RITMO_SPRITE_BEFORE before_menus
#define RITMO_SPRITE_END end_of_menus
#include "game/state/sprites/numbers.h"
