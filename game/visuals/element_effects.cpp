/*
 * Runs the flame, the burst particle and the fading decorations. On each step the flame takes its
 * colour, x and heading afresh from the globals and the runner, with flame_heading as a pure
 * function of four state values. The burst particle gets its colour from burst_particle_colour,
 * and the fading ones only lose opacity until they destroy themselves.
 */
#include "game/visuals/element_effects.h"
#include "game/visuals/element_particles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

constexpr double deco_fade = 0.05;

}  // namespace

// ---- O_FLAMITA_XD ----

std::optional<double> flame_heading(double velocidad, double dimension, double modo, double gravedad) {
    const bool normal = real_eq(gravedad, 1), reversed = real_eq(gravedad, -1);
    // At a standstill only gravity counts, so this comes before the direction and the mode are
    // looked at.
    if (real_eq(velocidad, 0)) {
        if (normal) return 90;
        if (reversed) return -90;
        return std::nullopt;
    }
    const bool rise = real_eq(modo, 1), dash = real_eq(modo, 2);
    if (real_eq(dimension, 0)) {
        if (dash) return 0;
        if (rise && normal) return 45;
        if (rise && reversed) return -45;
    } else if (real_eq(dimension, 1)) {
        if (dash) return 180;
        // The mirror of the case above: -225 is the same heading as 135, up and to the left, and
        // 225 the same as -135.
        if (rise && normal) return -225;
        if (rise && reversed) return 225;
    }
    return std::nullopt;
}

void O_FLAMITA_XD::on_create() {
    if (real_eq(globals_of(*this).particulitas[0], 0)) {
        destroy();
        return;
    }
    sprite_index = spr::S_FLAMITA_ORANGE;
    // Behind the icon it trails from.
    depth = 1;
}

void O_FLAMITA_XD::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (const auto c = theme_colour(g.color[0])) image_blend = *c;
    if (const Instance* runner = w.first(k::object294)) x = runner->x;
    if (const auto a = flame_heading(g.velocidad[0], g.dimension[0], g.modo[0], g.gravedad[0])) image_angle = *a;
    // The speed test keeps the flame alive at speed 0, where flame_heading still points it by
    // gravity.
    if (real_eq(g.modo[0], 0) && !real_eq(g.velocidad[0], 0)) destroy();
}

// ---- O_PARTICULA_ACTS ----

void O_PARTICULA_ACTS::on_create() { sprite_index = spr::S_PARTICULA_ACTS; }

void O_PARTICULA_ACTS::on_step() {
    const Globals& g = globals_of(*this);
    image_alpha -= at_rate(g, 0.03, 0.1);
    image_xscale -= at_rate(g, 0.04, 0.08);
    image_yscale = image_xscale;
    image_angle += at_rate(g, 8, 16);
    // Ten steps of 0.1 at 30: the tenth, not a ninth that rounding leaves a hair under.
    if (real_lt(image_alpha, at_rate(g, 0.05, 0.1))) {
        destroy();
        return;
    }
    // Over no element the particle keeps the tint it last had.
    if (auto c = burst_particle_colour(*this)) image_blend = *c;
}

// ---- the fading decorations ----

void FadingParticle::on_create() {
    if (real_eq(globals_of(*this).particulitas[0], 0)) {
        destroy();
        return;
    }
    sprite_index = spr::S_PARTICULA_DECO;
}

void FadingParticle::on_step() {
    // From full opacity this is 20 fading steps and one that destroys, whatever the step rate.
    if (real_gt(image_alpha, 0)) image_alpha -= deco_fade;
    else destroy();
}

}  // namespace ritmo
