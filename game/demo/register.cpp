// game/demo/register.cpp
// The engine demonstration's part of the game's tables: the classes of its kinds.
// R_ENGINE_DEMO has no set-up: its room file places everything.
#include "game/demo/engine_demo.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(DEMO_BLOCK)
RITMO_KIND_CLASS(DEMO_BALL)
RITMO_KIND_CLASS(DEMO_TICKER)

void register_demo(GameAssets&) {}

}  // namespace ritmo
