// game/state/sprites/story.h
// The sprite numbers of sprites/story.def, as spr::NAME, after the previous fragment's.
#pragma once

#include "game/state/sprites/menus.h"

#define RITMO_SPRITE_ROWS "game/state/sprites/story.def"
#define RITMO_SPRITE_AFTER end_of_menus
#define RITMO_SPRITE_BEFORE before_story
#define RITMO_SPRITE_END end_of_story
#include "game/state/sprites/numbers.h"
