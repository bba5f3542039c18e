#include "game/levelflow/progress_bar.h"

#include <algorithm>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "engine/services/services.h"
#include "game/levelflow/fps_meter.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The fill's rectangle on the screen layer; the frame is drawn over it at half size.
constexpr double fill_left = 282, fill_top = 13, fill_right = 600, fill_bottom = 25;
constexpr double frame_x = 279.8, frame_y = 8.5, frame_scale = 0.5;
// A coin counter reads, from the left: the coin, "X", the count.
constexpr double counter_coin_x = 25, counter_coin_y = 25;
constexpr double counter_cross_x = 42, counter_count_x = 63, counter_text_y = 12, counter_scale = 1.25;
constexpr double touch_picture_x = 142, touch_picture_y = 445;

void counter(World& w, int coin_sprite, double count) {
    DrawList& out = w.draw_list();
    const int font = titles_font(w);
    out.sprite(DrawSprite{coin_sprite, 0, counter_coin_x, counter_coin_y, 1, 1, 0, c_white, 1});
    DrawText number{font, format_real(count), counter_count_x, counter_text_y, HAlign::left, VAlign::top, c_white, 1};
    number.xscale = number.yscale = counter_scale;
    out.text(number);
    DrawText cross{font, "X", counter_cross_x, counter_text_y, HAlign::left, VAlign::top, c_white, 1};
    cross.xscale = cross.yscale = counter_scale;
    out.text(cross);
}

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

    World& w = world();
    const Globals& g = globals_of(w);
    // Both counters stand at one place; the gold one, drawn last, shows.
    if (real_gt(g.world[1], 0) && real_lt(g.world[1], 8)) counter(w, spr::S_MONEDA_REAL_NO_FAKE_01, g.monedasxd);
    if (real_gt(g.dorados[1], 0)) counter(w, spr::S_MONEDA_DORADA_01, g.monedasdo);

    // The free-movement levels show their touch buttons, once for each level kind that
    // holds (twice over one another where two do).
    if (!real_eq(g.mododejuego, 2) || !(real_eq(g.android, 1) || real_eq(g.windows, 1))) return;
    const int picture = w.services().settings.os == OsKind::mobile ? spr::S_BOTONES_TOUCH : spr::S_BOTONES_TOUCH_W;
    for (double kind : {g.world[1], g.storysounds[1], g.dorados[1]})
        if (real_gt(kind, 0))
            out.sprite(DrawSprite{picture, 0, touch_picture_x, touch_picture_y, 1, 1, 0, c_white, 1});
}
}  // namespace ritmo
