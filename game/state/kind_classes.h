// game/state/kind_classes.h
// The headers of every kind that has a class (KIND_CLASS in kinds.def).
#pragma once

#include "game/state/engine_demo.h"
#include "game/startup/adverts_glue.h"
#include "game/startup/curtains.h"
#include "game/startup/language.h"
// Start-up and save file.
#include "game/startup/o_inicio.h"
#include "game/startup/o_niveles_brundle_full.h"
// Level play: solids, the runner and camera, level life cycle, effects and ambience.
#include "game/contacts/camera.h"
#include "game/contacts/solids.h"
#include "game/levelflow/level_music.h"
#include "game/levelflow/pause.h"
#include "game/levelflow/progress_bar.h"
#include "game/runner/object294.h"
#include "game/visuals/ambient.h"
#include "game/visuals/effects.h"
#include "game/visuals/tiles.h"
