// game/state/kinds/scenery.h
// The object numbers of kinds/scenery.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/scenery.def"
#include "game/state/kinds/numbers.h"
