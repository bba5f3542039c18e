// game/state/kinds/story.h
// The object numbers of kinds/story.def, as k::NAME.
#pragma once

#define RITMO_KIND_ROWS "game/state/kinds/story.def"
#include "game/state/kinds/numbers.h"
