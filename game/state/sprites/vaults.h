// game/state/sprites/vaults.h
// The sprite numbers of sprites/vaults.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/map.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/vaults.def"
#define RITMO_SPRITE_AFTER end_of_map
#define RITMO_SPRITE_BEFORE before_vaults
#define RITMO_SPRITE_END end_of_vaults
#include "game/state/sprites/numbers.h"
