// game/state/sprites/levelfiles.h
// The sprite numbers of sprites/levelfiles.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/vaults.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/levelfiles.def"
#define RITMO_SPRITE_AFTER end_of_vaults
#define RITMO_SPRITE_BEFORE before_levelfiles
#define RITMO_SPRITE_END end_of_levelfiles
#include "game/state/sprites/numbers.h"
