/*
 * Gives the emitters' particles their picture, life and colour. On each step the element and
 * portal particles look for an element under them through element_under, each kind with its own
 * list taken from the element table, and element_colour turns the find into a colour. The burst
 * particle, which steps elsewhere, shares that path through burst_particle_colour. The water drop
 * looks for nothing and just waits for its timer.
 */
#include "game/visuals/element_particles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The elements each particle looks for under it, in the element table's order, which is
// the order it asks in: over two of them, the first found colours it.
constexpr auto particle1_elements = particle_kinds<ELEMENT_PARTICLE>;
constexpr auto portal_particle_elements = particle_kinds<PORTAL_PARTICLE>;
constexpr auto burst_particle_elements = particle_kinds<BURST_PARTICLE>;

template <std::size_t N>
Instance* element_under(const Instance& particle, const std::array<int, N>& kinds) {
    const World& w = particle.world();
    for (int kind : kinds)
        if (Instance* e = w.instance_place(particle, particle.x, particle.y, kind)) return e;
    return nullptr;
}

// From 1 the opacity is about 0.1 after nine steps and about 0 after ten. The limit lies well
// between the two, so rounding cannot change the count and a plain comparison will do.
constexpr double particle1_fade = 0.1, particle1_gone = 0.07;
constexpr int portal_particle_life_60 = 20, portal_particle_life_30 = 40;

}  // namespace

Colour element_colour(const Instance& element) {
    const Element* row = element_row_of(element.kind());
    // The row's colour goes before the tint; an element with no row, or a row without a colour,
    // gives its image_blend.
    return row && row->has_colour() ? row->bgr() : static_cast<Colour>(element.image_blend);
}

std::optional<Colour> burst_particle_colour(const Instance& particle) {
    if (const Instance* e = element_under(particle, burst_particle_elements)) return element_colour(*e);
    // Nothing, not a default colour, so the caller can keep the tint it has.
    return std::nullopt;
}

// ---- obj_particle1 ----

void obj_particle1::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    image_xscale = image_yscale = world().rng().pick({0.6, 0.7, 0.8});
}

void obj_particle1::on_step() {
    image_alpha -= particle1_fade;
    if (image_alpha < particle1_gone) {
        destroy();
        return;
    }
    if (const Instance* e = element_under(*this, particle1_elements)) image_blend = element_colour(*e);
}

// ---- O_PARTICULA_DE_VEHICULOS ----

void O_PARTICULA_DE_VEHICULOS::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    alarm[0] = at_rate(globals_of(*this), portal_particle_life_60, portal_particle_life_30);
}

void O_PARTICULA_DE_VEHICULOS::on_step() {
    World& w = world();
    image_angle += 1;
    if (const Instance* e = element_under(*this, portal_particle_elements)) {
        // Aim, speed and opacity are set anew on each step over the element, so the particle
        // jitters and flickers as it closes in. Once off it, the last colour and opacity stay.
        w.move_towards_point(*this, e->x, e->y, static_cast<double>(w.rng().integer(2, 4)));
        image_blend = element_colour(*e);
        image_alpha = w.rng().real(0.5, 0.9);
    }
}

void O_PARTICULA_DE_VEHICULOS::on_timer(int n) {
    if (n == 0) destroy();
}

// ---- O_GENR_PART_AGUITA ----

void O_GENR_PART_AGUITA::on_create() {
    sprite_index = spr::S_PARTICULA_DECO;
    // With the drop speeds in the header, both rates cover the same way: 40 steps of 3 px or 20 of
    // 6 px make 120 px.
    alarm[0] = at_rate(globals_of(*this), drop_life_60, drop_life_30);
}

void O_GENR_PART_AGUITA::on_timer(int n) {
    if (n == 0) destroy();
}

}  // namespace ritmo
