// game/state/kinds/touch_zones.h
// The object numbers of kinds/touch_zones.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/touch_zones.def"
#include "game/state/kinds/numbers.h"
