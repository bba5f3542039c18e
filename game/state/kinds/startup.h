// game/state/kinds/startup.h
// The object numbers of kinds/startup.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/startup.def"
#include "game/state/kinds/numbers.h"
