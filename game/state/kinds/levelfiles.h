// game/state/kinds/levelfiles.h
// The object numbers of kinds/levelfiles.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/levelfiles.def"
#include "game/state/kinds/numbers.h"
