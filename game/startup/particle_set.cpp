#include "game/startup/particle_set.h"

#include "engine/core/world.h"
#include "engine/draw/particles.h"
#include "game/state/globals.h"

namespace ritmo {

namespace {

int id(double handle) { return static_cast<int>(handle); }

// The engine's particles have a single size; the game gives each type a size and a scale
// of 0.3, which multiply.
constexpr double particle_size = 0.3 * 0.3;

// Opacity goes 0.6, 0.3, 0 over a particle's life: the middle value is the midpoint, so
// a straight blend from birth to death is the same curve.
void common(ParticleType& t) {
    t.shape = ParticleShape::square;
    t.size_min = t.size_max = particle_size;
    t.size_incr = 0;
    t.alpha_start = 0.6;
    t.alpha_end = 0;
}

void configure_effect1(ParticleType& t) {
    common(t);
    t.orientation_min = 141;
    t.orientation_max = 203;
    t.orientation_incr = 0;
    t.orientation_relative = false;
    t.additive = true;
    t.life_min = 15;
    t.life_max = 25;
    t.speed_min = t.speed_max = 2;
    t.speed_incr = 0;
    t.direction_min = 100;
    t.direction_max = 190;
    t.direction_incr = 0;
    t.gravity_amount = 0;
    t.gravity_direction = 180;
    // Colour left as made: white.
}

// Effect 2 and 3 differ only in life and heading; both keep their picture turned with
// their motion. The game also gives their orientation a wiggle of 1, which the engine's
// types cannot hold; nothing ever emits through these types, so nothing shows the loss.
void configure_rising(ParticleType& t, int life_min, int life_max, double direction) {
    common(t);
    t.orientation_min = t.orientation_max = 90;
    t.orientation_incr = 0;
    t.orientation_relative = true;
    t.additive = false;
    t.life_min = life_min;
    t.life_max = life_max;
    t.speed_min = 1;
    t.speed_max = 5;
    t.speed_incr = 0;
    t.direction_min = t.direction_max = direction;
    t.direction_incr = 0;
    t.gravity_amount = 0;
    t.gravity_direction = 0;
}

}  // namespace

void build_shared_particles(World& w) {
    Globals& g = globals_of(w);
    ParticleWorld& p = w.particles();

    // Nothing else refers to the old set; destroying a system takes its emitters and
    // particles with it. Stale or unset handles name nothing and are passed over.
    for (double s : {g.ps, g.ps2, g.ps3}) p.system_destroy(id(s));
    for (double t : {g.pt_Effect1, g.pt_Effect2, g.pt_Effect3}) p.type_destroy(id(t));

    g.ps = p.system_create();
    g.ps2 = p.system_create();
    g.ps3 = p.system_create();
    p.system_depth(id(g.ps), -10);
    p.system_depth(id(g.ps2), 0);
    p.system_depth(id(g.ps3), 0);

    g.pt_Effect1 = p.type_create();
    g.pt_Effect2 = p.type_create();
    g.pt_Effect3 = p.type_create();
    configure_effect1(p.type(id(g.pt_Effect1)));

    ParticleType& t2 = p.type(id(g.pt_Effect2));
    ParticleType& t3 = p.type(id(g.pt_Effect3));
    t2.colour_start = t2.colour_end = 65535;   // yellow
    t3.colour_start = t3.colour_end = 65280;   // lime
    configure_rising(t2, 10, 15, 90);
    configure_rising(t3, 5, 10, 270);

    g.pe_Effect1 = p.emitter_create(id(g.ps));
    g.pe_Effect2 = p.emitter_create(id(g.ps2));
    g.pe_Effect3 = p.emitter_create(id(g.ps3));
}

void remove_shared_emitters(World& w) {
    Globals& g = globals_of(w);
    ParticleWorld& p = w.particles();
    p.emitter_destroy(id(g.ps), id(g.pe_Effect1));
    p.emitter_destroy(id(g.ps2), id(g.pe_Effect2));
    p.emitter_destroy(id(g.ps3), id(g.pe_Effect3));
}

}  // namespace ritmo
