/*
 * Runs the player through the phases of a step: the begin step shows the lives as a frame and
 * handles death, the step moves or spins the shape by the current mode, and the end step sets the
 * cube's run on desktop. Hazard contacts take a life and open a safe time that timer 1 ends, while
 * floor contacts stop the fall and straighten the spin. The spin angle, the pull's sign and the
 * speed factor are shared globals (xang[0], gravedad[0], velocidad[0]), so they outlast the
 * instance and other objects can change them.
 */
#include "game/beatgame/player.h"

#include <array>

#include "engine/core/world.h"
#include "game/beatgame/beat.h"
#include "game/beatgame/hazards.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sounds.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

namespace {

constexpr double free_speed = 10;
constexpr double cube_gravity = 1.4;
constexpr double edge = 50;   // the free mode's bounds from each side

// These are tests made before a move, not clamps: at x 55 a move left is still allowed, and a step
// of 10 px ends at 45, where the next one is refused.
bool left_ok(const Instance& p) { return p.x > edge; }
bool right_ok(const Instance& p) { return p.x < p.world().room().width - edge; }
bool top_ok(const Instance& p) { return p.y > edge; }
bool bottom_ok(const Instance& p) { return p.y < p.world().room().height - edge; }

bool held(const World& w, Key k) { return w.input().key_held(k); }

}  // namespace

// Angles outside the four windows come back unchanged, among them the gaps such as -46 to -45 and
// whatever is 46 or more. So -98 becomes -90, but 98 stays 98 until a landing deals with it.
double beat_step_ladder(double a) {
    if (a > -45 && a < 46) return 0;
    if (a > -315 && a < -226) return -270;
    if (a > -225 && a < -136) return -180;
    if (a > -135 && a < -46) return -90;
    return a;
}

// With gravity -1 a run to the right turns the angle upward, so the windows are positive: 98
// becomes 90, and 340 becomes -20, which the standing ladder then takes to 0. With gravity 1 an
// angle outside the windows goes back a full turn: 98 becomes -262, which the standing ladder
// takes to -270, the same look as 90.
double beat_landing_ladder(double a, double gravity) {
    if (real_eq(gravity, -1)) {
        if (a > -45 && a < 46) return 0;
        if (a > 45 && a < 136) return 90;
        if (a > 135 && a < 226) return 180;
        if (a > 225 && a < 316) return 270;
        if (a > 315) return a - 360;
        return a;
    }
    if (a > -45 && a < 46) return 0;
    if (a > -315 && a < -226) return -270;
    if (a > -225 && a < -136) return -180;
    if (a > -135 && a < -46) return -90;
    // No look changes; a later step's wrap or ladder snaps it.
    return a - 360;
}

void O_PLAYER_01_new::on_create() {
    sprite_index = spr::S_CAPAZ_PLAYER;
    image_speed = 0;
    alarm[0] = 5;
}

void O_PLAYER_01_new::on_begin_step() {
    image_speed = 0;
    if (real_eq(activo, 1)) {
        // Five lives show frame 0 and one life frame 4; the clamp keeps 0 lives from reaching
        // frame 5, which belongs to the flicker.
        const double f = 5 - vida;
        image_index = f < 0 ? 0 : (f > 4 ? 4 : f);
    } else {
        // The shape flickers through its safe time.
        image_index = world().rng().pick({0.0, 5.0});
    }
    // Death is decided here alone: hits and leaving the room just lower vida, and O_MUERTE takes
    // the player's place at the next begin step.
    if (real_lt(vida, 1)) {
        world().create_instance(k::O_MUERTE, x, y);
        destroy();
    }
}

void O_PLAYER_01_new::on_timer(int n) {
    if (n == 0) {
        // The speed is given only when the factor is a whole number from 0 to 5; a factor such as
        // 1.5 leaves speed as it was. Direction is saved and put back so the heading survives the
        // change of speed.
        const double f = globals_of(*this).velocidad[0];
        for (double whole : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0})
            if (real_eq(f, whole)) {
                const double d = direction;
                speed = free_speed;
                direction = d;
                break;
            }
    } else if (n == 1) {
        activo = 1;
    }
}

// Clearing efecto stops a running wobble, which would otherwise overwrite the 1.5 by 0.8 stretch
// in the same step.
void O_PLAYER_01_new::steer(double angle) {
    world().create_instance(k::O_PARTICULA, x, y);
    direction = angle;
    image_angle = angle;
    image_xscale = 1.5;
    image_yscale = 0.8;
    efecto = 0;
    alarm[0] = 1;
}

void O_PLAYER_01_new::wobble(double angle) {
    image_angle = angle;
    alarm[0] = 1;
    efecto = 4;
}

void O_PLAYER_01_new::on_step() {
    Globals& g = globals_of(*this);
    // The sprite is chosen anew here, so a mode changed in mid-stage shows at the next step.
    sprite_index = beat::cube_mode(g) ? spr::S_CAPAZ_PLAYER_01 : spr::S_CAPAZ_PLAYER;
    if (beat::free_mode(g)) {
        gravity = 0;
        // The wobble runs on mobile too, because the controls there start it through wobble().
        if (!beat::on_mobile(world())) free_keys();
        wobble_step();
    } else if (beat::cube_mode(g)) {
        cube_step();
    }
}

void O_PLAYER_01_new::free_keys() {
    const World& w = world();
    struct Line {
        Key a, b;   // b == a for a single key
        double angle;
        bool (*bound1)(const Instance&);
        bool (*bound2)(const Instance&);
    };
    // Order matters, as the first line that passes wins: pairs stand before single keys, so two
    // held keys give a diagonal. At the left edge A with W fails the pair and A alone, then
    // reaches W alone, and the shape goes on upward.
    static constexpr std::array<Line, 8> lines = {{
        {Key::a, Key::w, 135, left_ok, top_ok},
        {Key::w, Key::d, 45, right_ok, top_ok},
        {Key::d, Key::s, 315, bottom_ok, right_ok},
        {Key::s, Key::a, 225, bottom_ok, left_ok},
        {Key::a, Key::a, 180, left_ok, left_ok},
        {Key::d, Key::d, 0, right_ok, right_ok},
        {Key::s, Key::s, 270, bottom_ok, bottom_ok},
        {Key::w, Key::w, 90, top_ok, top_ok},
    }};
    bool moved = false;
    for (const Line& l : lines) {
        if (!held(w, l.a) || !held(w, l.b) || !l.bound1(*this) || !l.bound2(*this)) continue;
        steer(l.angle);
        moved = true;
        break;
    }
    // With no key held, or no held way open, the shape stops at once instead of drifting on.
    if (!moved) speed = 0;
    // Letting go of the last key turns the shape to that key's way and wobbles it.
    struct Release {
        Key key;
        double angle;
    };
    static constexpr std::array<Release, 4> releases = {{{Key::a, 180}, {Key::d, 0}, {Key::w, 90}, {Key::s, 270}}};
    for (const Release& r : releases) {
        if (!w.input().key_released(r.key)) continue;
        bool other_held = false;
        // A release while another of the four keys is held is ignored, since that key still
        // steers.
        for (const Release& o : releases)
            if (o.key != r.key && held(w, o.key)) other_held = true;
        if (!other_held) wobble(r.angle);
    }
}

void O_PLAYER_01_new::wobble_step() {
    // Each phase moves the scale by 0.1 a step, and ends with one step that holds it.
    double s = image_xscale;
    if (real_eq(efecto, 4)) {
        if (real_gt(s, 0.8)) s -= 0.1;
        else efecto = 3;
    } else if (real_eq(efecto, 3)) {
        if (real_lt(s, 1.1)) s += 0.1;
        else efecto = 2;
    } else if (real_eq(efecto, 2)) {
        if (real_gt(s, 0.9)) s -= 0.1;
        else efecto = 1;
    } else if (real_eq(efecto, 1)) {
        if (real_lt(s, 1)) {
            s += 0.1;
        } else {
            efecto = 0;
            image_yscale = 1;
        }
    } else {
        return;
    }
    image_xscale = s;
    image_yscale = s;
}

void O_PLAYER_01_new::cube_step() {
    Globals& g = globals_of(*this);
    const World& w = world();
    image_xscale = image_yscale = 1;
    image_angle = g.xang[0];
    if (g.xang[0] > 360 || g.xang[0] < -360) g.xang[0] = 0;
    // A cube standing still counts as running right, so a jump on the spot turns too.
    const double spin = hspeed > -1 ? 7 : -7;
    if (real_eq(g.gravedad[0], 1)) {
        // One pixel of room on the side of the pull means the cube is in the air. Running right,
        // 14 such steps turn it from 0 to -98, and standing then snaps it to -90.
        if (w.place_free(*this, x, y + 1)) {
            g.xang[0] -= spin;
            gravity = cube_gravity;
            gravity_direction = 270;
        } else {
            g.xang[0] = beat_step_ladder(g.xang[0]);
        }
    } else if (real_eq(g.gravedad[0], -1)) {
        if (w.place_free(*this, x, y - 1)) {
            g.xang[0] += spin;
            // The direction stays 270 and the sign turns the pull upward; changing both would
            // cancel out.
            gravity = -cube_gravity;
            gravity_direction = 270;
        } else {
            g.xang[0] = beat_step_ladder(g.xang[0]);
        }
    }
}

void O_PLAYER_01_new::on_end_step() {
    const Globals& g = globals_of(*this);
    // On mobile hspeed is left alone here, so a run set by the controls is not zeroed for want of
    // keys.
    if (!beat::cube_mode(g) || beat::on_mobile(world())) return;
    const World& w = world();
    const double run = g.velocidad[0] * 10;
    const bool d = held(w, Key::d), a = held(w, Key::a);
    if (d) {
        world().create_instance(k::O_PARTICULA, x, y);
        hspeed = right_ok(*this) ? run : 0;
    }
    // A wins when both are held.
    if (a) {
        world().create_instance(k::O_PARTICULA, x, y);
        // At the left edge A still overrides D, so holding both there gives 0, not a run to the
        // right.
        hspeed = left_ok(*this) ? -run : 0;
    }
    if (!a && !d) hspeed = 0;
}

void O_PLAYER_01_new::on_outside_room() { vida = 0; }

void O_PLAYER_01_new::hit(Instance& other) {
    auto& hazard = static_cast<O_ENE_01&>(other);
    // The first hit of a step disarms the player, so a step costs one life at most.
    if (!real_eq(activo, 1) || !real_eq(hazard.activo, 1)) return;
    // Disarming the hazard as well keeps it from costing a second life once the player's safe time
    // is over, unless something arms it again.
    hazard.activo = 0;
    vida -= 1;
    activo = 0;
    alarm[1] = beat_hit_safe_steps;
    world().audio().play(snd::M_FAIL, 0, false);
}

void O_PLAYER_01_new::land(Instance& piece) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (beat::free_mode(g)) {
        // On top of the piece; under a piece at the room's top edge (the ceiling slab),
        // below it instead, so the shape stays in the room.
        if (piece.y <= 0) y = w.shape_of(piece).bounds.bottom + 40;
        else y = piece.y - 40;
    }
    // The downward contact depends on the fall still being in vspeed, so both contact moves come
    // before it is cleared. They are limited to 2 and 5 px, which closes a small gap without a
    // visible jump.
    if (vspeed > 0) w.move_contact_solid(*this, 270, 2);
    w.move_contact_solid(*this, direction, 5);
    vspeed = 0;
    globals_of(w).xang[0] = beat_landing_ladder(g.xang[0], g.gravedad[0]);
}

void O_PLAYER_01_new::add_collisions(CollisionTable& t) {
    t.on(k::O_ENE_01, [](Instance& self, Instance& other) { static_cast<O_PLAYER_01_new&>(self).hit(other); });
    t.on(k::O_PISO_01, [](Instance& self, Instance& other) { static_cast<O_PLAYER_01_new&>(self).land(other); });
}

}  // namespace ritmo
