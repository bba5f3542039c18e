#include "game/levelflow/progress_bar.h"

#include <algorithm>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"

namespace ritmo {

namespace {

// The fill's rectangle on the screen layer; the frame is drawn over it at half size.
constexpr double fill_left = 282, fill_top = 13, fill_right = 600, fill_bottom = 25;
constexpr double frame_x = 279.8, frame_y = 8.5, frame_scale = 0.5;

}  // namespace

void O_BARRA_UNI::on_create() {
    Room& room = world().room();
    room.screen_width = 889;
    room.screen_height = 500;
    progreso = 0;
    // In a level room entered in menu context no bar ever shows.
    if (real_eq(globals_of(*this).juego[0], 2)) destroy();
}

void O_BARRA_UNI::on_step() {
    const Instance* runner = world().first(k::object294);
    if (!runner) return;
    x = runner->x;
    progreso = std::clamp(100 / world().room().width * runner->x, 0.0, 100.0);
}

void O_BARRA_UNI::on_draw_screen() {
    DrawList& out = world().draw_list();
    const double right = fill_left + (fill_right - fill_left) * progreso / 100;
    if (right > fill_left)
        out.rect(DrawRect{fill_left, fill_top, right, fill_bottom, false,
                          static_cast<Colour>(globals_of(*this).colorrealxd), 1});
    out.sprite(DrawSprite{spr::SB____S_BARRA_VACIA, 0, frame_x, frame_y, frame_scale, frame_scale, 0, c_white, 1});
}


}  // namespace ritmo
