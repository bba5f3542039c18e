// game/state/kinds/links.h
// The object numbers of kinds/links.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/links.def"
#include "game/state/kinds/numbers.h"
