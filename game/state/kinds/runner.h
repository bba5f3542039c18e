// game/state/kinds/runner.h
// The object numbers of kinds/runner.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/runner.def"
#include "game/state/kinds/numbers.h"
