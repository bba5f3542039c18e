// The element objects that emit particles and keep their own latch: the ship portal, the
// speed changer, the jump orb, the save point and the two pads that show as elements of
// their parents' kinds, and the water-drop emitter. Each emits on its timer 1 (the
// pulses on timer 2 where there are both) while fewer than the cap of its particle kind
// exist, and restarts the timer with its period.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/element_objects.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/visuals/element_particles.h"

namespace ritmo {

namespace {

constexpr int emit = 1, pulse = 2;

bool particles_on(const Instance& self) { return real_eq(globals_of(self).particulitas[0], 1); }
int period(const Instance& self) { return static_cast<int>(globals_of(self).repeticiones); }
bool under_cap(const World& w, int kind, double cap) { return w.count(kind) < cap; }

// A vertical scale of 1 or -1 (flipped); nothing for any other, which emits nothing.
int flip_of(const Instance& self) {
    if (real_eq(self.image_yscale, 1)) return 1;
    if (real_eq(self.image_yscale, -1)) return -1;
    return 0;
}

constexpr double drop_cap = 100;
constexpr int drop_period_min = 14, drop_period_max = 16;

// The turning decoration, just behind the element.
void decoration_under(Instance& self) {
    if (Instance* d = self.world().create_instance(k::O_C_QUILLON_09, self.x, self.y)) d->depth = self.depth + 1;
}

}  // namespace

// ---- O_PORTAL_NAVE ----

void O_PORTAL_NAVE::on_create() {
    O_ACT::on_create();
    sprite_index = sprite_of_element_above(kind());
    act = 0;
    if (particles_on(*this)) alarm[emit] = 1;
}

void O_PORTAL_NAVE::on_timer(int n) {
    O_ACT::on_timer(n);
    if (n != emit) return;
    World& w = world();
    const double cap = globals_of(w).contapart;
    if (!real_eq(image_xscale, 0) && under_cap(w, k::O_PARTICULA_DE_VEHICULOS, cap)) {
        // Drawn in from the open side, left of it unless the portal is mirrored.
        const double px = image_xscale < 0 ? w.rng().real(x + 10, x + 70) : w.rng().real(x - 70, x - 10);
        w.create_instance(k::O_PARTICULA_DE_VEHICULOS, px, w.rng().real(y - 70, y + 70));
    }
    alarm[emit] = 2 * period(*this);
}

void O_PORTAL_NAVE::on_step() { tidy_in_editor(*this); }

void O_PORTAL_NAVE::on_room_start() { decoration_under(*this); }

// ---- O_VELOCIDAD_X0 ----

void O_VELOCIDAD_X0::on_create() {
    O_ACT::on_create();
    sprite_index = spr::S_VELOCIDAD_X0;
    act = 0;
    alarm[emit] = 4;
}

// Its latch re-arms at the end of its animation, not on timer 0.
void O_VELOCIDAD_X0::on_timer(int n) {
    if (n != emit) return;
    World& w = world();
    if (under_cap(w, k::obj_particle1, globals_of(w).contapart)) {
        Instance* p = w.create_instance(k::obj_particle1, w.rng().real(x - 45, x + 45), w.rng().real(y - 60, y + 60));
        if (p) w.move_towards_point(*p, w.rng().real(x - 55, x + 55), w.rng().real(y - 60, y + 60), 1);
    }
    // With particles off it emits no more, for good.
    if (particles_on(*this)) alarm[emit] = period(*this);
}

void O_VELOCIDAD_X0::on_step() {
    if (tidy_in_editor(*this)) return;
    if (real_eq(act, 0)) {
        image_index = 0;
        image_speed = 0;
    } else if (real_eq(act, 1)) {
        image_speed = 0.5;
    }
}

void O_VELOCIDAD_X0::on_animation_end() { act = 0; }

void O_VELOCIDAD_X0::on_room_start() { decoration_under(*this); }

// ---- O_ORBE_01 ----

void O_ORBE_01::on_create() {
    O_ACT::on_create();
    sprite_index = sprite_of_element_above(kind());
    act = 0;
    if (particles_on(*this)) {
        alarm[emit] = 4;
        alarm[pulse] = 4;
    }
}

void O_ORBE_01::on_timer(int n) {
    O_ACT::on_timer(n);
    World& w = world();
    if (n == emit) {
        w.create_instance(k::O_PARTICULA_ACTS, x, y);
        alarm[emit] = period(*this);
    } else if (n == pulse) {
        pose.pulse = w.rng().pick({1.0, 1.1, 1.2});
        alarm[pulse] = period(*this);
    }
}

void O_ORBE_01::on_step() {
    if (tidy_in_editor(*this)) return;
    pose.turn += 5;
}

void O_ORBE_01::on_room_start() { decoration_under(*this); }

// ---- PC_XD ----

void PC_XD::on_create() {
    O_ACT::on_create();
    sprite_index = sprite_of_element_above(kind());
    act = 0;
    alarm[emit] = 5;
    alarm[pulse] = 5;
}

// Whatever the settings: the burst particles and the pulse never stop.
void PC_XD::on_timer(int n) {
    O_ACT::on_timer(n);
    World& w = world();
    if (n == emit) {
        w.create_instance(k::O_PARTICULA_ACTS, x, y);
        w.create_instance(k::O_PARTICULA_ACTS, x, y);
        alarm[emit] = 5;
    } else if (n == pulse) {
        pose.pulse = w.rng().real(1, 1.25);
        alarm[pulse] = 5;
    }
}

// ---- O_PATH_01, O_PATH_05_02 ----

void O_PATH_01::on_create() {
    O_ACT::on_create();
    sprite_index = sprite_of_element_above(kind());
    act = 0;
    if (particles_on(*this)) alarm[emit] = 1;
}

void O_PATH_01::on_timer(int n) {
    O_ACT::on_timer(n);
    if (n != emit) return;
    World& w = world();
    const int flip = flip_of(*this);
    if (flip != 0 && under_cap(w, k::obj_particle1, globals_of(w).contapart)) {
        if (Instance* p = w.create_instance(k::obj_particle1, w.rng().real(x, x + 50), y + 50 * flip))
            p->direction = flip == 1 ? 90 : 270;
    }
    alarm[emit] = period(*this);
}

void O_PATH_01::on_step() { tidy_in_editor(*this); }

void O_PATH_05_02::on_create() {
    O_ACT::on_create();
    sprite_index = sprite_of_element_above(kind());
    act = 0;
    if (particles_on(*this)) alarm[emit] = 1;
}

void O_PATH_05_02::on_timer(int n) {
    O_ACT::on_timer(n);
    if (n != emit) return;
    World& w = world();
    const int flip = flip_of(*this);
    if (flip != 0 && under_cap(w, k::obj_particle1, globals_of(w).contapart)) {
        if (Instance* p = w.create_instance(k::obj_particle1, w.rng().real(x, x + 50), y))
            p->direction = flip == 1 ? 270 : 90;
    }
    alarm[emit] = period(*this);
}

// ---- O_GEN_PART ----

void O_GEN_PART::on_create() {
    sprite_index = spr::S_ESCENARIO;
    if (particles_on(*this)) alarm[emit] = 1;
}

void O_GEN_PART::on_timer(int n) {
    if (n != emit) return;
    World& w = world();
    const Globals& g = globals_of(w);
    const int flip = flip_of(*this);
    if (flip != 0 && under_cap(w, k::O_GENR_PART_AGUITA, drop_cap)) {
        if (Instance* drop = w.create_instance(k::O_GENR_PART_AGUITA, w.rng().real(x - 50, x + 50), y + 50 * flip)) {
            drop->speed = at_rate(g, drop_speed_60, drop_speed_30);
            drop->direction = flip == 1 ? 90 : 270;
        }
    }
    alarm[emit] = static_cast<int>(w.rng().integer(drop_period_min, drop_period_max));
}

}  // namespace ritmo
