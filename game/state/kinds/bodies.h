// game/state/kinds/bodies.h
// The object numbers of kinds/bodies.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/bodies.def"
#include "game/state/kinds/numbers.h"
