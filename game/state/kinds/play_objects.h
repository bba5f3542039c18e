// game/state/kinds/play_objects.h
// The object numbers of kinds/play_objects.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/play_objects.def"
#include "game/state/kinds/numbers.h"
