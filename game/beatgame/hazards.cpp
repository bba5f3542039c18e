/*
 * Moves, fades and ends the beat stages' hazards, with the rings and particles around them. A
 * hazard picks its picture, heading and timers at creation, mostly from tables indexed by the
 * speed class; launch speeds are fixed then, while fade and growth rates are looked up again as it
 * lives. The shared rules sit in O_ENE_01: timer 0 sets activo, timer 1 takes the theme colour,
 * and the opacity and phase helpers switch activo on and off. Kinds with timers of their own
 * handle those numbers first and pass the rest to that base.
 */
#include "game/beatgame/hazards.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/collide/shape.h"
#include "engine/core/world.h"
#include "engine/draw/effects.h"
#include "game/beatgame/beat.h"
#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sounds.h"
#include "game/state/sprites/beatgame.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

constexpr Colour white = 0xFFFFFF;

const Globals& g_of(const Instance& i) { return globals_of(i.world()); }

Colour theme_colour(const Instance& i) { return static_cast<Colour>(g_of(i).colorbeat); }

// Values at creation, by the class of that moment (class 0 to 4).
constexpr std::array<double, 5> bullet_speed = {10, 15, 20, 25, 30};
constexpr std::array<double, 5> runner_speed = {7, 10, 15, 20, 25};   // the runner's and the saw's
// Life times speed gives 2250 to 2700 px of travel: 350 x 7 = 2450 at class 0, 90 x 25 = 2250 at
// class 4. The emitter's two starting points, -167 and 2090, lie 2257 px apart.
constexpr std::array<int, 5> runner_life = {350, 250, 180, 120, 90};
constexpr std::array<double, 5> shot_speed = {5, 10, 20, 30, 40};
constexpr std::array<double, 5> debris_speed = {1, 2, 3, 4, 5};
constexpr std::array<double, 5> riser_speed = {10, 20, 30, 35, 40};
constexpr std::array<int, 5> column_shrink = {80, 70, 60, 40, 20};
// Far shorter than column_shrink, so the pieces below appear while the upper ones are still at
// full size: at class 0 the next piece comes after 8 steps and the shrinking starts after 80.
constexpr std::array<int, 5> column_next = {8, 6, 4, 2, 1};
constexpr std::array<int, 5> marker_circle = {50, 40, 30, 15, 0};   // none at class 4
// Rates every step, by the class of that step.
constexpr std::array<double, 5> circle_rate = {0.01, 0.025, 0.05, 0.1, 0.15};
// Together with runner_speed this spaces the squares: 5 steps at 7 px is 35 px apart at class 0,
// 20 steps at 25 px is 500 px apart at class 4.
constexpr std::array<int, 5> trail_period = {5, 7, 10, 15, 20};
constexpr std::array<double, 5> square_fade = {0.01, 0.02, 0.03, 0.04, 0.05};
// The beams' fade-in, harmful fade and fade-out; class 4 has none.
constexpr std::array<double, 4> beam_in = {0.005, 0.007, 0.01, 0.03};
constexpr std::array<double, 4> beam_harm = {0.05, 0.07, 0.09, 0.2};
constexpr std::array<double, 4> beam_out = {0.08, 0.1, 0.12, 0.4};

// The usual arming (harmful from step 31 where opacity does not rule) and tint (the
// theme colour 3 steps after creation).
void arm_and_tint(O_ENE_01& h) {
    h.alarm[0] = 30;
    h.alarm[1] = 3;
}

// Leftward from the right half, rightward from the left one.
double toward_other_side(const Instance& i, double speed) { return i.x > beat::field_width / 2 ? -speed : speed; }

void burst_ring(Instance& at) { at.world().create_instance(k::O_ONDA__E, at.x, at.y); }

}  // namespace

// ---- the head's rules, and the growing circle ----

void O_ENE_01::activo_by_opacity() {
    // Exactly 0.35 matches neither test, so activo keeps its last value there.
    if (real_gt(image_alpha, 0.35)) activo = 1;
    else if (real_lt(image_alpha, 0.35)) activo = 0;
}

void O_ENE_01::on_create() {
    sprite_index = spr::S_ENE_01;
    image_xscale = image_yscale = 0;
    arm_and_tint(*this);
}

// Only O_ENE_02 adds to contador in this code, 2 for each outside-room event, so the 31st event
// brings it to 62 and the next begin step removes the runner.
void O_ENE_01::on_begin_step() {
    if (real_gt(contador, 60)) {
        destroy();
        return;
    }
    // The circle flashes white at full size while still opaque, and takes the theme's
    // colour again as it fades.
    if (sprite_index == spr::S_ENE_01 && real_gt(image_xscale, 0.98)) {
        // Between 0.9 and 0.98 neither branch runs and the colour stays as it was. The picture
        // test above keeps kinds that share this method out of the flash.
        if (real_gt(image_alpha, 0.98)) image_blend = white;
        else if (real_gt(image_alpha, 0) && real_lt(image_alpha, 0.9)) image_blend = theme_colour(*this);
    }
}

// Growth and fade share one rate, and the fade begins in the very step that reaches full size. At
// class 4 the scale passes 1 on step 7 (1.05) and opacity drops to 0.85, then 0.7, then 0.55,
// where activo goes to 0. Outside classes 0 to 4 the rate is 0 and the circle stands still.
void O_ENE_01::on_step() {
    const double g = beat::by_class(g_of(*this), circle_rate, 0.0);
    if (real_lt(image_xscale, 1)) {
        image_xscale = image_xscale + g;
        image_yscale = image_yscale + g;
    }
    if (real_ge(image_yscale, 1)) opaco = 1;
    if (real_eq(opaco, 1)) {
        if (real_gt(image_alpha, 0)) {
            image_alpha -= g;
        } else {
            destroy();
            return;
        }
    }
    if (real_gt(image_alpha, 0.6)) activo = 1;
    else if (real_lt(image_alpha, 0.6)) activo = 0;
}

void O_ENE_01::on_timer(int n) {
    if (n == 1) image_blend = theme_colour(*this);
    else if (n == 0) activo = 1;
}

void O_ENE_01::on_outside_room() { destroy(); }

// A beam's activo belongs to its phases, so timer 0 must not switch it on as the base rule would;
// the tint timer still goes through.
void O_ENE_01::beam_timer(int n) {
    if (n == 0) activo = 0;
    else O_ENE_01::on_timer(n);
}

// Runs the life kept in alv: 0 rising to p.top, 1 active down to 0.5, 2 falling to 0. The caller's
// value is changed in place, and false means the instance has just been destroyed, so the caller
// must stop there.
bool O_ENE_01::phases(double& value, const Phases& p) {
    // The phases are tested in turn, so one entered in this step already acts in it.
    if (real_eq(alv, 0)) {
        if (real_lt(value, p.top)) {
            value += p.in;
            activo = 0;
        } else {
            alv = 1;
            // The jump from p.top to 1 lengthens the active phase, and timer 1 brings the theme
            // colour back 3 steps after the white.
            if (p.flash) {
                value = 1;
                image_blend = white;
                alarm[1] = 3;
            }
        }
    }
    if (real_eq(alv, 1)) {
        if (real_gt(value, 0.5)) {
            value -= p.harm;
            activo = 1;
        } else {
            alv = 2;
        }
    }
    if (real_eq(alv, 2)) {
        if (real_gt(value, 0)) {
            value -= p.out;
            activo = 0;
        } else {
            destroy();
            return false;
        }
    }
    return true;
}

// At class 0 throughout, opacity takes 150 steps to reach 0.75, flashes to 1 and is active for
// steps 151 to 160, down to 0.5. It falls for 7 more steps and the beam goes on step 168.
void O_ENE_01::beam_phases() {
    const int c = beat::speed_class(g_of(*this));
    // The beam tables have four entries, so this test also guards the index. At class 4, or no
    // class, opacity, phase and activo stay where they are.
    if (c < 0 || c > 3) return;
    const auto i = static_cast<std::size_t>(c);
    double a = image_alpha;
    const bool lives = phases(a, Phases{beam_in[i], 0.75, beam_harm[i], beam_out[i], true});
    if (lives) image_alpha = a;
}

// ---- the vertical shot and its spray ----

void O_ENE_03::on_create() {
    sprite_index = spr::S_ENE_03;
    image_xscale = image_yscale = 0.75;
    arm_and_tint(*this);
    speed = beat::by_class(g_of(*this), shot_speed, 0.0);
    if (y < 540) {
        direction = 270;
        image_angle = 180;
    } else {
        direction = 90;
        image_angle = 0;
    }
}

void O_ENE_03::on_step() {
    activo_by_opacity();
    // One particle a step, each fading by 0.05, means about twenty of them follow a shot at any
    // moment.
    world().create_instance(k::O_PARTICULA_CIRCULO, x, y);
}

void O_PARTICULA_CIRCULO::on_create() {
    sprite_index = spr::S_PARTICULA_CIRCULO;
    image_xscale = image_yscale = 0.03;
}

void O_PARTICULA_CIRCULO::on_step() {
    image_blend = theme_colour(*this);
    if (real_gt(image_alpha, 0)) image_alpha -= 0.05;
    if (real_le(image_alpha, 0)) destroy();
}

namespace {

// A particle touching a shot takes off against the shot's motion: up behind a falling
// shot, down behind a rising one.
void spray(Instance& particle, const Instance& shot) {
    // The list leaves out 0 and 180, so no particle leaves exactly sideways.
    particle.set_speed_direction(2, particle.world().rng().pick({30.0, 60.0, 90.0, 120.0, 150.0, 210.0, 240.0, 270.0, 300.0, 330.0}));
    particle.gravity = 0.5;
    // Negating the angle reverses it only because shots fly straight up or down: 270 becomes -270
    // and wraps to 90, and 90 becomes -90 and wraps to 270.
    double d = -shot.direction;
    while (d < 0) d += 360;
    particle.gravity_direction = d;
}

}  // namespace

// Every particle meets the shots it touches, the particles in their order and each one's
// shots in theirs (so the picks come in that order). Nothing moves in the collision phase,
// so the first shot that meets a particle in a step does it for all: a shot's particles
// are many and the shots few, and a particle asking for its own contacts cost most of a
// busy step.
void O_ENE_03::add_collisions(CollisionTable& t) {
    t.on(k::O_PARTICULA_CIRCULO, [](Instance& self, Instance&) { static_cast<O_ENE_03&>(self).spray_all(); });
}

void O_ENE_03::spray_all() {
    World& w = world();
    const std::uint64_t step = w.step_count();
    if (sprayed_in_step_ == step) return;
    const std::vector<Instance*> shots = w.all_of(k::O_ENE_03);
    // A spray turns a particle and no shot, so the shots' shapes hold for the whole pass.
    std::vector<std::pair<const Instance*, Shape>> shot_shapes;
    shot_shapes.reserve(shots.size());
    // Every shot is stamped, even one with an empty shape, so a later contact of any of them in
    // this step returns at once instead of spraying again.
    for (Instance* s : shots) {
        static_cast<O_ENE_03*>(s)->sprayed_in_step_ = step;
        const Shape& ss = w.shape_of(*s);
        if (!ss.empty) shot_shapes.emplace_back(s, ss);
    }
    if (shot_shapes.empty()) return;
    for (Instance* p : w.all_of(k::O_PARTICULA_CIRCULO)) {
        const Shape& ps = w.shape_of(*p);
        if (ps.empty) continue;
        // There is no break after a hit: a particle over two shots takes a random pick for each,
        // and the last one decides its motion. Stopping early would change the sequence of picks.
        for (const auto& [s, ss] : shot_shapes) {
            const Box &a = ps.bounds, &b = ss.bounds;
            // A cheap test of the bounding boxes, with touching edges let through, spares most
            // pairs the exact shape test.
            if (!(b.left <= a.right && b.right >= a.left && b.top <= a.bottom && b.bottom >= a.top)) continue;
            if (shapes_overlap(ps, ss)) spray(*p, *s);
        }
    }
}

// ---- the edge runner and its trail ----

void O_ENE_02::on_create() {
    sprite_index = spr::S_ENE_02;
    arm_and_tint(*this);
    const Globals& g = g_of(*this);
    alarm[2] = beat::by_class(g, runner_life, 0);
    hspeed = toward_other_side(*this, beat::by_class(g, runner_speed, 0.0));
}

void O_ENE_02::on_step() { activo_by_opacity(); }

void O_ENE_02::on_timer(int n) {
    // Timer 1 is more than the tint here: it sets itself again after each square. The first square
    // falls 3 steps after creation, from the delay set by arm_and_tint.
    if (n == 1) {
        image_blend = theme_colour(*this);
        world().create_instance(k::O_ENE_CUADRO, x, y);
        alarm[1] = beat::by_class(g_of(*this), trail_period, 0);
    } else if (n == 2) {
        destroy();
    } else {
        O_ENE_01::on_timer(n);
    }
}

// The emitter creates the runner at x -167 or 2090, where the base rule of destroying at once
// could end it before it came in. Counting gives it time to enter.
void O_ENE_02::on_outside_room() { contador += 2; }

void O_ENE_CUADRO::on_create() {
    sprite_index = spr::S_ENE_CUADRO;
    alarm[0] = 30;
}

// At class 0 the square lasts 100 steps and activo drops to 0 once opacity is under 0.35, on about
// the 66th.
void O_ENE_CUADRO::on_step() {
    if (real_gt(image_alpha, 0)) {
        image_alpha -= beat::by_class(g_of(*this), square_fade, 0.0);
    } else {
        destroy();
        return;
    }
    activo_by_opacity();
    image_blend = theme_colour(*this);
}

// ---- the saw ----

void O_ENE_04::on_create() {
    sprite_index = spr::S_ENE_04;
    image_angle = world().rng().pick({10.0, 40.0, 70.0, 100.0, 140.0, 180.0});
    arm_and_tint(*this);
    alarm[3] = 300;
    hspeed = toward_other_side(*this, beat::by_class(g_of(*this), runner_speed, 0.0));
}

void O_ENE_04::on_step() {
    activo_by_opacity();
    image_angle = image_angle + speed / 2;
    // Once past the middle the scale runs down through 0 into negative values, so the saw shrinks
    // away and grows back mirrored.
    if ((hspeed < 0 && x < 660) || (hspeed > 0 && x > 1260)) {
        image_xscale = image_xscale - 0.05;
        image_yscale = image_yscale - 0.05;
    }
    // The 39th shrinking step gives -0.95 and is pinned to -1; later steps are pinned again, each
    // taking 0.02 of opacity. The 46th of these leaves 0.08 and removes the saw, unless timer 3 or
    // the room's edge does so earlier.
    if (real_lt(image_xscale, -0.9)) {
        image_xscale = image_yscale = -1;
        image_alpha -= 0.02;
    }
    if (real_lt(image_alpha, 0.1)) destroy();
}

void O_ENE_04::on_timer(int n) {
    if (n == 3) destroy();
    else O_ENE_01::on_timer(n);
}

// ---- the debris and the riser ----

void O_ENE_05::on_create() {
    sprite_index = spr::S_ENE_05;
    direction = 270;
    image_xscale = image_yscale = world().rng().pick({0.8, 0.7, 0.6, 0.5, 0.4});
    arm_and_tint(*this);
    speed = beat::by_class(g_of(*this), debris_speed, 0.0);
}

void O_ENE_05::on_step() {
    activo_by_opacity();
    image_angle = image_angle + speed / 2;
    // Gravity follows speed, so the fall gains about a twentieth of its speed each step (0.05 at
    // speed 1) until speed 10, where the cap of 0.5 makes the gain constant.
    gravity = std::min(speed / 20, 0.5);
    gravity_direction = 270;
}

void O_ENE_06::on_create() {
    sprite_index = spr::S_ENE_06;
    arm_and_tint(*this);
    direction = 90;
    const Globals& g = g_of(*this);
    speed = beat::by_class(g, riser_speed, 0.0);
    static constexpr std::array<std::array<int, 3>, 5> turns = {
        {{30, 45, 60}, {20, 25, 30}, {10, 15, 20}, {5, 10, 15}, {5, 7, 10}}};
    const int c = beat::speed_class(g);
    if (c >= 0) {
        const auto& t = turns[static_cast<std::size_t>(c)];
        // The three delays set the height of the turn: at class 0, 10 px a step for 30, 45 or 60
        // steps is a climb of 300, 450 or 600 px.
        alarm[2] = world().rng().pick({t[0], t[1], t[2]});
    }
}

void O_ENE_06::on_step() { activo_by_opacity(); }

void O_ENE_06::on_timer(int n) {
    if (n != 2) return O_ENE_01::on_timer(n);
    // Speed must be read before vspeed is cleared: the riser moves straight up, so clearing it
    // leaves no speed to turn sideways.
    const double s = speed;
    vspeed = 0;
    hspeed = x < beat::field_width / 2 ? s : -s;
}

// ---- the column ----

void O_ENE_07::on_create() {
    sprite_index = spr::S_ENE_07;
    arm_and_tint(*this);
    const Globals& g = g_of(*this);
    alarm[2] = beat::by_class(g, column_shrink, 0);
    alarm[3] = beat::by_class(g, column_next, 0);
}

void O_ENE_07::on_step() { activo_by_opacity(); }

void O_ENE_07::on_timer(int n) {
    if (n == 3) {
        // Each piece makes just the one below it, and the chain stops with the first piece at or
        // past the field's height.
        if (y < beat::field_height) world().create_instance(k::O_ENE_07, x, y + 108);
    } else if (n == 2) {
        image_xscale = image_xscale - 0.05;
        image_yscale = image_yscale - 0.05;
        // From its first firing the timer runs every step. Twenty firings bring a scale of 1 to 0,
        // which is not yet below 0, so the 21st destroys the piece.
        alarm[2] = 1;
        if (real_lt(image_xscale, 0)) destroy();
    } else {
        O_ENE_01::on_timer(n);
    }
}

// ---- the bullets ----

void O_BALA_01::on_create() {
    sprite_index = spr::S_BALA_01;
    image_xscale = image_yscale = 0.6;
    arm_and_tint(*this);
    // Angles turn counter-clockwise, so 331 points right and down from the top left corner. The
    // four headings are 29 degrees off the horizontal: 29, 180 - 29, 180 + 29 and 360 - 29.
    const bool right = x > beat::field_width / 2, bottom = y > beat::field_height / 2;
    // Across the screen's diagonal from its corner.
    direction = right ? (bottom ? 151 : 209) : (bottom ? 29 : 331);
    speed = beat::by_class(g_of(*this), bullet_speed, 0.0);
}

// No opacity rule runs here, so activo waits for timer 0. The same holds for O_BALA_02.
void O_BALA_01::on_step() { image_angle = image_angle + speed / 2; }
void O_BALA_01::on_destroy() { burst_ring(*this); }

void O_BALA_02::on_create() {
    sprite_index = spr::S_BALA_02;
    image_xscale = image_yscale = 0.5;
    arm_and_tint(*this);
    direction = x > beat::field_width / 2 ? 180 : 0;
    speed = beat::by_class(g_of(*this), bullet_speed, 0.0);
}

void O_BALA_02::on_step() { image_angle = image_angle + speed / 2; }
void O_BALA_02::on_destroy() { burst_ring(*this); }

// ---- the pulse, the beams and the marker ----

void O_BEAT_01::on_create() {
    sprite_index = spr::S_BEAT_01;
    image_xscale = image_yscale = 0;
    image_alpha = 0;
    alarm[1] = 3;
    if (real_eq(x, beat::field_width)) image_angle = 180;
}

void O_BEAT_01::on_step() {
    // The same phases at every class, on the scale.
    double scale = image_xscale;
    // Ten steps of growth, active on steps 11 to 60 as the scale falls from 1 to 0.5, then five
    // quick steps to 0 and removal on step 66.
    if (!phases(scale, Phases{0.1, 1, 0.01, 0.1, false})) return;
    image_xscale = image_yscale = scale;
    image_alpha = scale;
}

namespace {

void start_beam(O_ENE_01& b, int sprite, double scale) {
    b.sprite_index = sprite;
    b.image_alpha = 0;
    b.image_xscale = b.image_yscale = scale;
    b.alarm[1] = 3;
}

}  // namespace

void O_BEAT_02::on_create() { start_beam(*this, spr::S_BEAT_02, 4); }
void O_BEAT_02::on_step() { beam_phases(); }
void O_BEAT_02::on_timer(int n) { beam_timer(n); }

void O_BEAT_03::on_create() {
    start_beam(*this, spr::S_BEAT_03, 4);
    image_angle = 270;
}
void O_BEAT_03::on_step() { beam_phases(); }
void O_BEAT_03::on_timer(int n) { beam_timer(n); }

void O_BEAT_04::on_create() {
    start_beam(*this, spr::S_BEAT_04, 1);
    const int delay = beat::by_class(g_of(*this), marker_circle, 0);
    // The delay is shorter than the marker's fade-in at classes 0 to 3 (50 steps against 150, 15
    // against 25), so the circle starts before the marker turns active.
    if (delay > 0) alarm[0] = delay;
}

void O_BEAT_04::on_step() {
    beam_phases();
    // beam_phases may just have destroyed the marker.
    if (!alive()) return;
    image_angle = image_angle + 1 + g_of(*this).nspeed;
}

void O_BEAT_04::on_timer(int n) {
    if (n == 0) {
        world().create_instance(k::O_ENE_01, x, y);
        activo = 0;
    } else {
        O_ENE_01::on_timer(n);
    }
}

// ---- the sliding block ----

void O_BLOCK_02::on_create() {
    sprite_index = spr::S_BLOCK_02;
    image_blend = theme_colour(*this);
    if (x > 500) direction = 180;
    else if (x < 500) direction = 0;
    activo = 1;
    // Read once at creation, so a block keeps its side up even if gravity turns later.
    image_yscale = real_eq(g_of(*this).gravedad[0], -1) ? -1 : 1;
}

// Read every step, so a new speed factor also reaches blocks already sliding.
void O_BLOCK_02::on_step() { set_speed_direction(g_of(*this).velocidad[0] * 10, direction); }

// ---- the rings and the puff ----

void O_ONDA__E::on_create() {
    world().effects().create(DrawEffect::ring, x, y, 1, white, /*above=*/false);
    sprite_index = spr::S_ONDA;
    image_speed = 0;
    image_xscale = image_yscale = 0.1;
}

// From 0.1, eighteen steps of 0.05 reach full size and the next step removes the ring.
void O_ONDA__E::on_step() {
    if (real_lt(image_xscale, 1)) {
        image_xscale = image_xscale + 0.05;
        image_yscale = image_xscale;
    } else {
        destroy();
    }
}

void O_ONDA_new::on_create() {
    world().effects().create(DrawEffect::ring, x, y, 1, c_aqua, /*above=*/false);
    sprite_index = spr::S_ONDA;
    image_speed = 0;
    image_xscale = image_yscale = 0.1;
    world().audio().play(snd::M_MOVE, 0, false);
}

void O_PARTICULA::on_create() {
    sprite_index = spr::S_PARTICULA;
    image_xscale = image_yscale = 0.25;
    set_speed_direction(2, 20.0 * static_cast<double>(world().rng().integer(0, 17)));
    image_blend = beat::cube_mode(g_of(*this)) ? make_colour_rgb(255, 255, 0) : make_colour_rgb(0, 0, 255);
}

void O_PARTICULA::on_step() {
    const double s = speed - 0.05;
    // The clamp keeps a last small remainder from turning the speed negative. Speed also drives
    // opacity, so the puff stops and vanishes together, 2 / 0.05 = 40 steps after it starts.
    set_speed_direction(s > 0 ? s : 0, direction);
    image_alpha = speed / 2;
    if (real_le(image_alpha, 0)) destroy();
}

}  // namespace ritmo
