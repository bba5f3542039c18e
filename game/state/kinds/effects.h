// game/state/kinds/effects.h
// The object numbers of kinds/effects.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/effects.def"
#include "game/state/kinds/numbers.h"
