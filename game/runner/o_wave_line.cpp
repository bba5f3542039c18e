#include "game/runner/o_wave_line.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

constexpr Colour white = 0xFFFFFF;

}  // namespace

void O_WAVE_LINE::on_create() {
    // A pixel's mask at the start point: it puts the segment in the room's edge events.
    sprite_index = spr::S_WAVE_LINE;
    depth = wave_line_depth;
    linea = 0;
    xx = x;
    yy = y;
    if (const Instance* icon = world().first(k::O_WAVE_PRIMARIO)) {
        xx = icon->x;
        yy = icon->y;
    }
}

// The same questions the wave asks before it starts a segment: a segment made in the last
// step freezes in the step its successor is made, one step of motion long while held.
void O_WAVE_LINE::on_step() {
    const World& w = world();
    if (!w.exists(k::O_WAVE_PRIMARIO)) {
        destroy();
        return;
    }
    if (Touch_AnyHeld(w, 2) || Touch_AnyHeld(w, 1)) linea = 1;
    if (Touch_AnyReleased(w, 2) || Touch_AnyReleased(w, 1)) linea = 1;
}

void O_WAVE_LINE::on_draw() {
    World& w = world();
    const Instance* icon = w.first(k::O_WAVE_PRIMARIO);
    if (!icon) return;
    if (real_eq(linea, 0)) {
        xx = icon->x + wave_line_reach;
        yy = icon->y;
    }
    // A new width at every drawing: the line shimmers.
    const double width = w.rng().pick({15.0, 14.0, 13.0, 12.0});
    w.draw_list().line(DrawLine{x, y, xx, yy, width, white, 1});
}

void O_WAVE_LINE::on_outside_room() { destroy(); }

void O_WAVE_LINE::on_intersect_boundary() { destroy(); }

}  // namespace ritmo
