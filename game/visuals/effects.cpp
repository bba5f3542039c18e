/*
 * Plays the ring, the glow burst and the full-screen flash, each of which destroys itself on
 * creation when its graphics setting rules it out. The ring ends by its size and the burst by the
 * end of its animation. The flash outlives its animation with an empty picture, so that
 * replay_glow can find it and start it again.
 */
#include "game/visuals/effects.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

constexpr double ring_start_scale = 0.1;
constexpr double ring_growth_per_step = 0.05;
constexpr double ring_frame_speed = 2;

}  // namespace

// ---- O_ONDA ----

void O_ONDA::on_create() {
    if (real_eq(globals_of(*this).dash[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::S_ONDA;
    image_speed = ring_frame_speed;
    image_xscale = image_yscale = ring_start_scale;
}

void O_ONDA::on_step() {
    const World& w = world();
    // Over an orb the ring takes the orb's colour, the first in the element table's order;
    // an orb without one (the top jump) leaves the ring its own.
    for (int orb : family_kinds<Family::orb>) {
        // The row is used without a null test, so each kind in the orb list must have a row in the
        // element table.
        const Element& row = *element_row(orb);
        if (!row.has_colour() || !w.place_meeting(*this, x, y, orb)) continue;
        image_blend = row.bgr();
        break;
    }
    // The growth does not go through at_rate: the ring takes 18 steps at either step rate.
    image_xscale += ring_growth_per_step;
    image_yscale = image_xscale;
    // Eighteen sums of 0.05 land a hair off 1, hence the tolerant test.
    if (real_ge(image_xscale, 1)) destroy();
}

// ---- O_DECO_ORBE_AMARILLA ----

void O_DECO_ORBE_AMARILLA::on_create() {
    if (real_eq(globals_of(*this).particulitas[0], 0)) {
        destroy();
        return;
    }
    sprite_index = spr::S_DECO_ORBE_AMARILLA;
    image_xscale = image_yscale = 1.25;
    image_speed = 1.5;
}

void O_DECO_ORBE_AMARILLA::on_animation_end() { destroy(); }

// ---- O_RESPLANDOR_XD ----

void O_RESPLANDOR_XD::on_create() {
    if (real_eq(globals_of(*this).pobre[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::S_RESPLANDOR;
    // The first run picks its speed by platform; a replay picks it by the step rate.
    image_speed = world().services().settings.os == OsKind::mobile ? 2 : 1;
    image_xscale = 300;
    image_yscale = 200;
}

void O_RESPLANDOR_XD::on_step() {
    // This goes on while the picture is empty too, so a replay starts where the runner is.
    if (const Instance* runner = world().first(k::object294)) {
        x = runner->x;
        y = runner->y;
    }
}

// Destroying the flash here would leave replay_glow nothing to restart.
void O_RESPLANDOR_XD::on_animation_end() { sprite_index = spr::S_VACIO; }

void replay_glow(World& w) {
    const Globals& g = globals_of(w);
    w.with(k::O_RESPLANDOR_XD, [&](Instance& glow) {
        glow.sprite_index = spr::S_RESPLANDOR;
        // Set back explicitly so that a flash caught in the middle of its run also starts over.
        glow.image_index = 0;
        glow.image_speed = at_rate(g, 1, 2);
    });
}

}  // namespace ritmo
