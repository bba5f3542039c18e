// game/state/kinds/demo.h
// The object numbers of kinds/demo.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/demo.def"
#include "game/state/kinds/numbers.h"
