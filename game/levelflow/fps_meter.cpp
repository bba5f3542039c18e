/*
 * Samples the measured frame rate on a timer, keeps the lowest value once armed, and writes rate,
 * minimum and instance count in a column on the screen layer.
 */
#include "game/levelflow/fps_meter.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/io/ini.h"
#include "game/state/globals.h"

namespace ritmo {

int titles_font(const World& w) { return w.fonts() ? w.fonts()->find("FNT_TITULOS") : -1; }

void FPS_MEDIDOR::on_create() {
    alarm[0] = meter_arming_steps;
    // A high starting value, so that an ordinary first counted sample replaces it; a sample of
    // 3000 or more leaves it.
    minfps = 3000;
    activar = 0;
    alarm[1] = meter_first_sample_steps;
}

void FPS_MEDIDOR::on_step() {
    const View& v = world().room().view;
    x = v.x + v.width / 2;
    y = v.y + v.height / 2;
}

// Samples fall 15, 45, 75 .. steps after the meter's creation; the first to count is the
// one at 75, once the arming at 60 is behind it.
void FPS_MEDIDOR::on_timer(int n) {
    if (n == 0) {
        activar = 1;
    } else if (n == 1) {
        const double measured = world().fps_measured;
        if (real_eq(activar, 1) && measured < minfps) minfps = measured;
        // Timer 1 sets itself again, armed or not; without this, sampling would end at step 15.
        alarm[1] = meter_sample_steps;
    }
}

void FPS_MEDIDOR::on_draw_screen() {
    World& w = world();
    const int font = titles_font(w);
    const double lines[3][2] = {{w.fps_measured, 24}, {minfps, 48}, {static_cast<double>(w.instance_count()), 72}};
    for (const auto& [value, y] : lines)
        w.draw_list().text(DrawText{font, format_real(value), 0, y, HAlign::left, VAlign::top, c_white, 1});
}

}  // namespace ritmo
