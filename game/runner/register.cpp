// game/runner/register.cpp
// The runner's part of the game's tables: the classes of the runner and of the vehicle
// bodies, and the set-up of its development rooms.
#include "game/registry.h"
#include "game/runner/dev_run.h"
#include "game/runner/o_player_01.h"
#include "game/runner/o_player_02.h"
#include "game/runner/o_player_03.h"
#include "game/runner/o_player_04.h"
#include "game/runner/o_player_06.h"
#include "game/runner/o_player_07.h"
#include "game/runner/o_player_05.h"
#include "game/runner/o_wave_line.h"
#include "game/runner/p_spider_normal.h"
#include "game/runner/p_voider_normal.h"
#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(object294)
RITMO_KIND_CLASS(O_PLAYER_01)
RITMO_KIND_CLASS(O_PLAYER_02)
RITMO_KIND_CLASS(O_PLAYER_03)
RITMO_KIND_CLASS(O_PLAYER_04)
RITMO_KIND_CLASS(O_PLAYER_06)
RITMO_KIND_CLASS(O_PLAYER_07)
// The wave and its trail.
RITMO_KIND_CLASS(O_PLAYER_05)
RITMO_KIND_CLASS(O_WAVE_LINE)
// The spider and the voider.
RITMO_KIND_CLASS(P_SPIDER_NORMAL)
RITMO_KIND_CLASS(P_VOIDER_NORMAL)

void register_runner(GameAssets& a) { register_dev_run(a.rooms); }

}  // namespace ritmo
