// game/contacts/register.cpp
// The contacts' part of the game's tables: the classes of the solid kinds and of the
// camera pair.
#include "game/contacts/camera.h"
#include "game/contacts/solids.h"
#include "game/registry.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"

namespace ritmo {

RITMO_KIND_CLASS(OBJ_0_SOLID)
RITMO_KIND_CLASS(O_PISO_01)
RITMO_KIND_CLASS(O_VIEW_1)
RITMO_KIND_CLASS(O_CAMERA_NEW)

void register_contacts(GameAssets&) {}

}  // namespace ritmo
