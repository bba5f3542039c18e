// game/state/sprites/map.h
// The sprite numbers of sprites/map.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/story.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/map.def"
#define RITMO_SPRITE_AFTER end_of_story
#define RITMO_SPRITE_BEFORE before_map
#define RITMO_SPRITE_END end_of_map
#include "game/state/sprites/numbers.h"
