/*
 * Runs the ray, ghost and square effects, each of which reads the graphics settings once, on
 * creation, and destroys itself there if it should not show. The ray, the ghost and the white
 * square then count their own opacity down in on_step, while the tinted square leaves its end to
 * timer 0. The ray and the ghost change by at_rate, so they last about the same time at 60 and 30
 * steps per second.
 */
#include "game/visuals/body_effects.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"
#include "game/visuals/icon_frame.h"
#include "game/visuals/scenery.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

constexpr double ray_scale = 0.8;
constexpr double ghost_opacity = 0.3;
constexpr double square_fade = 0.02;

}  // namespace

// ---- O_RAYITO_XD ----

void O_RAYITO_XD::on_create() {
    const Globals& g = globals_of(*this);
    if (real_eq(g.dash[0], 1) || real_eq(g.particulitas[0], 0) || real_eq(g.pobre[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::S_RAYITO;
    image_alpha = 0;
    phase = 0;
    // Only the heading shows.
    image_angle = decoration_angle(world().rng());
    image_xscale = image_yscale = ray_scale;
}

void O_RAYITO_XD::on_step() {
    // At 0.05 a step the fade in takes 20 steps, one more turns the phase, the fade out takes 20
    // and a last one destroys: 42. At 0.1 it is 10 + 1 + 10 + 1 = 22.
    const double d = at_rate(globals_of(*this), 0.05, 0.1);
    if (real_eq(phase, 0)) {
        if (real_lt(image_alpha, 1)) image_alpha += d;
        else phase = 1;
    } else if (real_gt(image_alpha, 0)) {
        image_alpha -= d;
    } else {
        destroy();
    }
}

// ---- O_ESTELA_XD ----

void O_ESTELA_XD::on_create() {
    const Globals& g = globals_of(*this);
    if (real_eq(g.dash[0], 1)) {
        destroy();
        return;
    }
    image_alpha = ghost_opacity;
    image_xscale = image_yscale = g.teni[0];
    // The other vehicles' pictures come with their icons.
    sprite_index = spr::S_PLAYER_01;
}

void O_ESTELA_XD::on_step() {
    const Globals& g = globals_of(*this);
    image_blend = 0x000000;
    // Opacity 0.3 runs out after 20 steps of 0.015 (10 of 0.03), by which time 0.2 of scale is
    // gone. A ghost that starts smaller than 0.2 therefore ends by its size instead.
    if (!real_gt(image_alpha, 0) || !real_gt(image_xscale, 0) || !real_gt(image_yscale, 0)) {
        destroy();
        return;
    }
    image_alpha -= at_rate(g, 0.015, 0.03);
    image_xscale -= at_rate(g, 0.01, 0.02);
    image_yscale -= at_rate(g, 0.01, 0.02);
    if (!vehicle_in_play(g, Vehicle::cube)) return;
    // The cube's choice; the fourth special sets nothing, so its ghost runs on through
    // the cube's own frames.
    if (const auto p = cube_picture(g.cubosnew[0])) {
        // A choice with a frame pins image_index again on each step, so the picture holds still;
        // one without a frame brings its own sprite and lets it animate. No picture at all leaves
        // the ghost as it is.
        if (p->frame) {
            image_index = *p->frame;
        } else if (!real_eq(g.cubosnew[0], 4000)) {
            sprite_index = p->sprite;
            image_speed = 1;
        }
    }
}

// ---- o_cuadrado_blanco_2 ----

void o_cuadrado_blanco_2::on_create() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (real_eq(g.particulitas[0], 0)) {
        destroy();
        return;
    }
    Rng& rng = w.rng();
    sprite_index = spr::S_CUADRADO_BLANCO;
    static constexpr double scales[] = {0.5, 0.4, 0.3, 0.2, 0.6, 0.5};
    // Both ends of integer() can come up, so the bounds must match the table. 0.5 stands in it
    // twice and is drawn twice as often as the others.
    image_xscale = image_yscale = scales[rng.integer(0, 5)];
    // Two draws in three take the colour from the globals, the third is white.
    image_blend = rng.integer(0, 2) < 2 ? static_cast<std::uint32_t>(g.colorrealxd) : 0xFFFFFF;
    static constexpr double opacities[] = {1, 0.9, 0.8};
    image_alpha = opacities[rng.integer(0, 2)];
    // One of the eight compass directions, or standing still.
    const int heading = rng.integer(0, 8);
    if (heading < 8) {
        direction = heading * 45.0;
        speed = g.velocidad[0] + 3;
    }
}

void o_cuadrado_blanco_2::on_step() {
    // A start at 1, 0.9 or 0.8 gives 50, 45 or 40 fading steps, and the step after them destroys.
    if (real_gt(image_alpha, 0)) image_alpha -= square_fade;
    else destroy();
}

// ---- o_cuadrado_blanco_xddd ----

void o_cuadrado_blanco_xddd::on_create() {
    World& w = world();
    const Globals& g = globals_of(w);
    // The reverse of the white square's test: at 0 only this kind stays, at 1 only the other.
    if (real_eq(g.particulitas[0], 1)) {
        destroy();
        return;
    }
    Rng& rng = w.rng();
    sprite_index = spr::S_CUADRADO_BLANCO;
    const int heading = static_cast<int>(rng.integer(0, 8));
    if (heading < 8) {
        direction = heading * 45.0;
        speed = g.velocidad[0] + 4;
    }
    apply_theme_tint(*this, g.color[0]);
    static constexpr double scales[] = {0.8, 0.6, 0.4, 0.2};
    const double s = scales[rng.integer(0, 3)];
    image_xscale = image_yscale = s;
    // The larger, the longer it lives: 32, 24, 16 or 8 steps.
    alarm[0] = static_cast<int>(std::lround(40 * s));
    if (real_eq(g.mododejuegoreal, 1)) {
        // Set after direction and speed, so that this horizontal speed is the one that stands. It
        // grows with the scale: 0.8 gives 9.6 px a step, 0.2 gives 2.4.
        if (real_eq(g.dimension[0], 0)) hspeed = -12 * s;
        else if (real_eq(g.dimension[0], 1)) hspeed = 12 * s;
    }
}

void o_cuadrado_blanco_xddd::on_timer(int n) {
    if (n == 0) destroy();
}

}  // namespace ritmo
