// game/state/kinds/level_life.h
// The object numbers of kinds/level_life.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/level_life.def"
#include "game/state/kinds/numbers.h"
