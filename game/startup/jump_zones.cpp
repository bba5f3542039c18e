/*
 * Hides the jump zone and fits it to the room's view. Each kind's creation makes the zone
 * invisible, then hands its own rate's constants to the shared placement, which picks a layout
 * from the global flags.
 */
#include "game/startup/jump_zones.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

void make_invisible(Instance& zone) {
    zone.sprite_index = spr::S_ZONA_TACTIL;
    zone.image_alpha = 0;
}

}  // namespace

std::optional<double> platformer_zone_offset(double zoom) {
    if (real_eq(zoom, 0) || real_eq(zoom, 1)) return 250;
    if (real_eq(zoom, 2)) return 300;
    if (real_eq(zoom, 3)) return 175;
    if (real_eq(zoom, 4)) return 400;
    return std::nullopt;
}

void O_CONTROL::on_create() {
    make_invisible(*this);
    place(jump_zone_at_60);
}

void O_CONTROLANDROID::on_create() {
    make_invisible(*this);
    place(jump_zone_at_30);
}

// Only the platformer layout reads c; the classic one uses fixed numbers. With neither flag at 1,
// scale and position stay untouched.
void JumpZone::place(const JumpZoneConstants& c) {
    const Globals& g = globals_of(*this);
    const View& v = world().room().view;
    if (real_eq(g.android, 1)) {
        image_xscale = c.platformer_xscale;
        image_yscale = c.platformer_yscale;
        y = v.y;
        // With the view at x 1000, zoom 3 gives 1175. An unlisted zoom keeps the old x, though
        // scale and y have already changed.
        if (const auto offset = platformer_zone_offset(g.zoom[0])) x = v.x + *offset;
        image_alpha = 0;
    }
    // With both layouts set this one holds.
    if (real_eq(g.windows, 1)) {
        image_xscale = classic_zone_xscale;
        image_yscale = classic_zone_yscale;
        x = v.x + classic_zone_offset;
        y = v.y + classic_zone_offset;
        image_alpha = 0;
    }
}

}  // namespace ritmo
