/*
 * Gives a checkpoint flag its sprite and halves whatever scale it already has.
 */
#include "game/levelflow/practice_flag.h"

#include "game/state/assets.h"
#include "game/state/sprites/play.h"

namespace ritmo {

void O_BANDERITA_XD::on_create() {
    sprite_index = spr::S_BANDERITA;
    image_xscale *= 0.5;
    image_yscale *= 0.5;
}

}  // namespace ritmo
