// game/state/kinds.h
// Object numbers by name: k::O_PLAYER_01 and so on, every fragment of kinds.def at once.
// A file that names the kinds of a few fragments includes those fragments' headers
// instead, so that a row added elsewhere does not rebuild it.
#pragma once

#include "game/state/kinds/demo.h"
#include "game/state/kinds/startup.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/touch_zones.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/icon_kit.h"
#include "game/state/kinds/options.h"
#include "game/state/kinds/links.h"
#include "game/state/kinds/story.h"
#include "game/state/kinds/map.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/vaults.h"
#include "game/state/kinds/levelfiles.h"
#include "game/state/kinds/scenery.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/late_bodies.h"
