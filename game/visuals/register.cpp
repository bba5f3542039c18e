// game/visuals/register.cpp
// The visuals' part of the game's tables: the classes of the effects, the themed tile
// holder and the ambient particles.
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"
#include "game/visuals/ambient.h"
#include "game/visuals/body_effects.h"
#include "game/visuals/effects.h"
#include "game/visuals/o_cube_primario.h"
#include "game/visuals/tiles.h"

namespace ritmo {

RITMO_KIND_CLASS(O_ONDA)
RITMO_KIND_CLASS(O_DECO_ORBE_AMARILLA)
RITMO_KIND_CLASS(O_RESPLANDOR_XD)
RITMO_KIND_CLASS(O_TILES_TEMATICOS)
RITMO_KIND_CLASS(O_CREA_PARTICULA)
RITMO_KIND_CLASS(particula_view_xdd)
RITMO_KIND_CLASS(particula_view_xdd2)
RITMO_KIND_CLASS(O_CUBE_PRIMARIO)
RITMO_KIND_CLASS(O_RAYITO_XD)
RITMO_KIND_CLASS(O_ESTELA_XD)
RITMO_KIND_CLASS(o_cuadrado_blanco_2)
RITMO_KIND_CLASS(O_TILES_FONDOS)

void register_visuals(GameAssets&) {}

}  // namespace ritmo
