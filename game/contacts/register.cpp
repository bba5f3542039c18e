// game/contacts/register.cpp
// The contacts' part of the game's tables: the classes of the solid kinds and of the
// camera pair.
#include "game/contacts/camera.h"
#include "game/contacts/collision_parent.h"
#include "game/contacts/element_objects.h"
#include "game/contacts/o_act.h"
#include "game/contacts/solids.h"
#include "game/contacts/teleports.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(OBJ_0_SOLID)
RITMO_KIND_CLASS(O_PISO_01)
RITMO_KIND_CLASS(O_VIEW_1)
RITMO_KIND_CLASS(O_CAMERA_NEW)
RITMO_KIND_CLASS(O_CONTROL_PLAYERS_ALV_XD)
RITMO_KIND_CLASS(O_ACT)
RITMO_KIND_CLASS(TELEPORT_SYSTEM)
RITMO_KIND_CLASS(TELEPORT_SYSTEM_02)
RITMO_KIND_CLASS(O_07)
RITMO_KIND_CLASS(object548)
RITMO_KIND_CLASS(O_BLOQUE_AQUIA)
RITMO_KIND_CLASS(T_BLANCO)
RITMO_KIND_CLASS(object395)
RITMO_KIND_CLASS(O_GEN_PART)
RITMO_KIND_CLASS(O_ENE_04_new)
RITMO_KIND_CLASS(O_ENE_07_new)
RITMO_KIND_CLASS(O_ENE_16_new)
RITMO_KIND_CLASS(O_ENE_18_new)
RITMO_KIND_CLASS(O_ENE_19_new)
RITMO_KIND_CLASS(O_ENE_20_new)
RITMO_KIND_CLASS(O_ENE_ESP_01)
RITMO_KIND_CLASS(O_PORTAL_NAVE)
RITMO_KIND_CLASS(O_VELOCIDAD_X0)
RITMO_KIND_CLASS(O_ORBE_01)
RITMO_KIND_CLASS(PC_XD)
RITMO_KIND_CLASS(O_PATH_01)
RITMO_KIND_CLASS(O_PATH_05_02)
RITMO_KIND_CLASS(O_FLYNG_ON)
RITMO_KIND_CLASS(O_BLOQUES_001)
RITMO_KIND_CLASS(object393)
RITMO_KIND_CLASS(object471)
RITMO_KIND_CLASS(O_C_QUILLON_09)

void register_contacts(GameAssets&) {}

}  // namespace ritmo
