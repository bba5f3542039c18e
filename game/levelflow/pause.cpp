#include "game/levelflow/pause.h"

#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"

namespace ritmo {

void O_PAUSE::on_create() {
    sprite_index = spr::S_PAUSE;
    globals_of(*this).pause = 0;
}

// The same corner of the view at every zoom: the offset is not scaled with the view.
void O_PAUSE::on_step() {
    const View& v = world().room().view;
    x = v.x + 860;
    y = v.y + 29;
}

void O_PAUSE::on_draw_screen() {
    world().draw_list().sprite(DrawSprite{spr::S_PAUSE, 0, 850, 29, image_xscale, image_yscale, 0, c_white, 1});
}

}  // namespace ritmo
