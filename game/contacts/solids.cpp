#include "game/contacts/solids.h"

#include "game/state/assets.h"

namespace ritmo {

void OBJ_0_SOLID::on_create() {
    // The room file placed it with its scales already; only the kind's own look is set.
    sprite_index = spr::S_OBJ_0_SOLID;
    solid = true;
}

void O_PISO_01::on_create() {
    sprite_index = spr::S_PISO_01;
    solid = true;
    y -= 1;
}

}  // namespace ritmo
