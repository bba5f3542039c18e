// game/visuals/element_particles.h
// The particles the element emitters make, and the colour each takes from the element
// it lies over: the element particle, the portal particle (which a portal also draws in)
// and the water drop. Decoration only: nothing reads them.
#pragma once

#include <optional>

#include "engine/core/instance.h"
#include "engine/draw/colour.h"

namespace ritmo {

// Element particle: fades by a tenth a step; over an element whose row names it
// (ELEMENT_PARTICLE: the speed changers, the pads, the gravity portals, the direction
// portal 53) it takes that element's colour.
class obj_particle1 : public Kind<obj_particle1, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Portal particle: lives a short while, turning; over an element whose row names it
// (PORTAL_PARTICLE: the vehicle portals, the gravity portals, the auto-run portal) it
// heads for that element in its colour.
class O_PARTICULA_DE_VEHICULOS : public Kind<O_PARTICULA_DE_VEHICULOS, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
};

// Water drop: moves the way its emitter sent it and is gone after a while.
class O_GENR_PART_AGUITA : public Kind<O_GENR_PART_AGUITA, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
};

// The colour of an element as the particles over it take it: the colour of its row in
// the element table (or its nearest ancestor's), which the orbs and the pads have, else
// the element's tint.
Colour element_colour(const Instance& element);

// The burst particle of the emitters takes the colour of the element it lies over whose
// row names it (BURST_PARTICLE: the portals, the orbs, the save point); nothing when it
// lies over none.
std::optional<Colour> burst_particle_colour(const Instance& particle);

// The drop's speed, px a step, and its life, in steps.
inline constexpr double drop_speed_60 = 3, drop_speed_30 = 6;
inline constexpr int drop_life_60 = 40, drop_life_30 = 20;

}  // namespace ritmo
