#include "game/contacts/solids.h"

#include "game/contacts/o_act.h"
#include "game/state/kinds/bodies.h"

namespace ritmo {

void OBJ_0_SOLID::on_create() {
    // The room file placed it with its scales already; only the block's look is set, which
    // its look-alikes share.
    sprite_index = element_sprite(k::OBJ_0_SOLID);
    solid = true;
}

void O_PISO_01::on_create() {
    sprite_index = element_sprite(k::O_PISO_01);
    solid = true;
    y -= 1;
}

}  // namespace ritmo
