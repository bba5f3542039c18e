// game/runner/register.cpp
// The runner's part of the game's tables: the class of its kind and the set-up of its
// development room.
#include "game/registry.h"
#include "game/runner/dev_run.h"
#include "game/runner/o_player_01.h"
#include "game/runner/o_player_05.h"
#include "game/runner/o_wave_line.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(object294)
RITMO_KIND_CLASS(O_PLAYER_01)
// The wave and its trail.
RITMO_KIND_CLASS(O_PLAYER_05)
RITMO_KIND_CLASS(O_WAVE_LINE)

void register_runner(GameAssets& a) { register_dev_run(a.rooms); }

}  // namespace ritmo
