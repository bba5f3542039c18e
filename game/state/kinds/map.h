// game/state/kinds/map.h
// The object numbers of kinds/map.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/map.def"
#include "game/state/kinds/numbers.h"
