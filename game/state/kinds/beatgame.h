// game/state/kinds/beatgame.h
// The object numbers of kinds/beatgame.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/beatgame.def"
#include "game/state/kinds/numbers.h"
