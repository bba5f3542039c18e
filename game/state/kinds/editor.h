// game/state/kinds/editor.h
// The object numbers of kinds/editor.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/editor.def"
#include "game/state/kinds/numbers.h"
