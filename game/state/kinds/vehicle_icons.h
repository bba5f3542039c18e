// game/state/kinds/vehicle_icons.h
// The object numbers of kinds/vehicle_icons.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/vehicle_icons.def"
#include "game/state/kinds/numbers.h"
