// game/contacts/register.cpp
// The contacts' part of the game's tables: the classes of the solid kinds and of the
// camera pair.
#include "game/contacts/camera.h"
#include "game/contacts/collision_parent.h"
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

void register_contacts(GameAssets&) {}

}  // namespace ritmo
