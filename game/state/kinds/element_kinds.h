// game/state/kinds/element_kinds.h
// The object numbers of kinds/element_kinds.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/element_kinds.def"
#include "game/state/kinds/numbers.h"
