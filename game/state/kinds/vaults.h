// game/state/kinds/vaults.h
// The object numbers of kinds/vaults.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/vaults.def"
#include "game/state/kinds/numbers.h"
