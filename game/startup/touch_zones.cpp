#include "game/startup/touch_zones.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// By zoom 1 to 4: each pair ends within 4 px of where the next begins.
constexpr TouchZonePlacement placements[] = {
    {1, 1.4, 141, 1.3},
    {1.2, 1.7, 170.4, 1.5},
    {1.4, 1, 100.8, 0.8},
    {1.6, 2.32, 230.4, 2.28},
};

void make_invisible(Instance& zone) {
    zone.sprite_index = spr::S_ZONA_TACTIL;
    zone.image_alpha = 0;
}

}  // namespace

std::optional<TouchZonePlacement> touch_zone_placement(double zoom) {
    for (int z = 1; z <= 4; ++z)
        if (real_eq(zoom, z)) return placements[z - 1];
    return std::nullopt;
}

void O_A::on_create() { make_invisible(*this); }
void O_D::on_create() { make_invisible(*this); }

// The latest press over either zone decides the walk; lifting the finger over the zone
// that pressed a key lets it go.
void TouchZone::zone_begin_step(Key own, Key other) {
    Input& in = world().input();
    if (Touch_PressedOnSelf(*this, 2, 0) || Touch_PressedOnSelf(*this, 1, 0)) {
        in.inject_press(own);
        in.inject_release(other);
    }
    if (Touch_ReleasedOnSelf(*this, 2, 0) || Touch_ReleasedOnSelf(*this, 1, 0)) in.inject_release(own);
}

void TouchZone::zone_step(bool is_a) {
    const View& v = world().room().view;
    image_yscale = touch_zone_yscale;
    y = v.y;
    if (const auto p = touch_zone_placement(globals_of(*this).zoom[0])) {
        x = v.x + (is_a ? p->a_x : p->d_x);
        image_xscale = is_a ? p->a_xscale : p->d_xscale;
    }
    image_alpha = 0;
}

}  // namespace ritmo
