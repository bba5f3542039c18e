// game/story/register.cpp
// The story subsystem's part of the game's tables: the classes of its kinds.
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"
#include "game/story/map_cursor.h"
#include "game/story/map_pictures.h"
#include "game/story/map_tiles.h"

namespace ritmo {

// The adventure map.
RITMO_KIND_CLASS(M_DECO_07)
RITMO_KIND_CLASS(M_DECO_26)
RITMO_KIND_CLASS(object397)
RITMO_KIND_CLASS(O_CUBO_DEL_MENUY)
RITMO_KIND_CLASS(O_JITBACKS_ICONO_LEVELS)
RITMO_KIND_CLASS(O_NOMBRE_NIVELES_ADVENTURE)
RITMO_KIND_CLASS(M_DECO_03)
RITMO_KIND_CLASS(O_CUBO_WORLD_02)

void register_story(GameAssets&) {}

}  // namespace ritmo
