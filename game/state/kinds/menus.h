// game/state/kinds/menus.h
// The object numbers of kinds/menus.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/menus.def"
#include "game/state/kinds/numbers.h"
