/*
 * Sets up, spins and ends the particles that drift in the view, and moves the anchor along with
 * the runner. A particle draws its scale first, because its life is worked out from it, and timer
 * 0 then removes it. At 0.3 px a step the longest life, 60 steps, covers only 18 px.
 */
#include "game/visuals/ambient.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

constexpr double view_particle_speed = 0.3;
constexpr double view_particle_turn = 4.5;   // degrees a step, clockwise
constexpr double anchor_lead = 600;

}  // namespace

void ViewParticle::on_create() {
    Globals& g = globals_of(*this);
    if (real_eq(g.particulitas[0], 0)) {
        destroy();
        return;
    }
    sprite_index = spr::S_PARTICULA_VIEW;
    Rng& rng = world().rng();
    const double s = rng.pick({1.5, 0.9, 0.8, 0.7});
    image_xscale = image_yscale = s;
    // Lives 60, 36, 32 or 28 steps.
    alarm[0] = static_cast<int>(std::lround(40 * s));
    apply_theme_tint(*this, g.color[0]);
    direction = rng.pick({0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0});
    speed = view_particle_speed;
}

void ViewParticle::on_step() { image_angle -= view_particle_turn; }

void ViewParticle::on_timer(int n) {
    if (n == 0) destroy();
}

void O_CREA_PARTICULA::on_step() {
    const Instance* runner = world().first(k::object294);
    if (!runner) return;
    const Globals& g = globals_of(*this);
    // A dimension other than 0 or 1 leaves x as it was, while y still follows the runner.
    if (real_eq(g.dimension[0], 0)) x = runner->x + anchor_lead;
    else if (real_eq(g.dimension[0], 1)) x = runner->x - anchor_lead;
    y = runner->y;
}

}  // namespace ritmo
