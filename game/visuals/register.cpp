// game/visuals/register.cpp
// The visuals' part of the game's tables: the classes of the effects, the themed tile
// holder and the ambient particles.
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"
#include "game/visuals/ambient.h"
#include "game/visuals/body_effects.h"
#include "game/visuals/effects.h"
#include "game/visuals/element_effects.h"
#include "game/visuals/element_particles.h"
#include "game/visuals/o_cube_primario.h"
#include "game/visuals/o_wave_primario.h"
#include "game/visuals/scenery.h"
#include "game/visuals/theme_objects.h"
#include "game/visuals/tiles.h"
#include "game/visuals/vehicle_icons.h"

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
// The flame and the particles of the speed changers, orbs and pads.
RITMO_KIND_CLASS(O_FLAMITA_XD)
RITMO_KIND_CLASS(O_PARTICULA_ACTS)
RITMO_KIND_CLASS(O_PARTICULITAS_PATHS)
RITMO_KIND_CLASS(O_PARTICULA_VELOCIDAD)
// The other vehicles' icons and the tinted trail square.
RITMO_KIND_CLASS(O_NAVE_PRIMARIO)
RITMO_KIND_CLASS(O_UFO_PRIMARIO)
RITMO_KIND_CLASS(O_GRAVITY_PRIMARIO)
RITMO_KIND_CLASS(O_SWING_PRIMARIO)
RITMO_KIND_CLASS(O_ROBOT_PRIMARIO)
RITMO_KIND_CLASS(O_ARANA_PRIMARIO)
RITMO_KIND_CLASS(O_VOIDER_PRIMARIO)
RITMO_KIND_CLASS(o_cuadrado_blanco_xddd)
// The wave's icon.
RITMO_KIND_CLASS(O_WAVE_PRIMARIO)
RITMO_KIND_CLASS(O_RESPLANDO_XD2)
RITMO_KIND_CLASS(O_FONDO_ANI)
RITMO_KIND_CLASS(O_COLOR)
RITMO_KIND_CLASS(obj_particle1)
RITMO_KIND_CLASS(O_PARTICULA_DE_VEHICULOS)
RITMO_KIND_CLASS(O_GENR_PART_AGUITA)
// The scenery and the laser trigger.
RITMO_KIND_CLASS(OBJ_244_LASER_TRIGGER)
RITMO_KIND_CLASS(O_DECO_001)
RITMO_KIND_CLASS(O_08)
RITMO_KIND_CLASS(O_C_QUILLON_04)
RITMO_KIND_CLASS(O_C_QUILLON_08)
RITMO_KIND_CLASS(O_LASERS_XD)
RITMO_KIND_CLASS(O_LASERS_ENSIMA)
RITMO_KIND_CLASS(O_LASERS_RODANDO__V)
RITMO_KIND_CLASS(O_RTX_01)
RITMO_KIND_CLASS(O_RTX_02)
RITMO_KIND_CLASS(O_RTX_03)

void register_visuals(GameAssets&) {}

}  // namespace ritmo
