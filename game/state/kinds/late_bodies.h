// game/state/kinds/late_bodies.h
// The object numbers of kinds/late_bodies.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/late_bodies.def"
#include "game/state/kinds/numbers.h"
