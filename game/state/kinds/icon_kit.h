// game/state/kinds/icon_kit.h
// The object numbers of kinds/icon_kit.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/icon_kit.def"
#include "game/state/kinds/numbers.h"
