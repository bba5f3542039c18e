// game/state/kinds/element_objects.h
// The object numbers of kinds/element_objects.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/element_objects.def"
#include "game/state/kinds/numbers.h"
