// game/state/kinds/old_cube.h
// The object numbers of kinds/old_cube.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/old_cube.def"
#include "game/state/kinds/numbers.h"
