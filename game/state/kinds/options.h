// game/state/kinds/options.h
// The object numbers of kinds/options.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/options.def"
#include "game/state/kinds/numbers.h"
