// game/contacts/register.cpp
// The contacts' part of the game's tables: the classes of the solid kinds and of the
// camera pair, the coins and the key.
#include "game/contacts/camera.h"
#include "game/contacts/coins.h"
#include "game/contacts/collision_parent.h"
#include "game/contacts/o_act.h"
#include "game/contacts/solids.h"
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
// Coins and the key.
RITMO_KIND_CLASS(O_COINS_00)
RITMO_KIND_CLASS(O_COINS_01)
RITMO_KIND_CLASS(O_COINS_02)
RITMO_KIND_CLASS(O_COINS_03)
RITMO_KIND_CLASS(O_COINS_04)
RITMO_KIND_CLASS(O_COINS_05)
RITMO_KIND_CLASS(O_COINS_06)
RITMO_KIND_CLASS(O_COINS_07)
RITMO_KIND_CLASS(O_COINS_08)
RITMO_KIND_CLASS(O_COINS_09)
RITMO_KIND_CLASS(O_COINS_10)
RITMO_KIND_CLASS(O_LLAVE)

void register_contacts(GameAssets&) {}

}  // namespace ritmo
