#include "tests/game/contacts/element_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/real.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo::testing {

const int decorative_particles[6] = {k::O_PARTICULA_ACTS,   k::o_cuadrado_blanco_xddd, k::o_cuadrado_blanco_2,
                                     k::particula_view_xdd, k::O_PARTICULITAS_PATHS,  k::O_PARTICULA_VELOCIDAD};

namespace {

void centre(World& w, Instance& e, double x, double y) {
    const Box b = w.shape_of(e).bounds;
    e.x = e.x + x - (b.left + b.right) / 2;
    e.y = e.y + y - (b.top + b.bottom) / 2;
}

}  // namespace

Instance& place_centred(World& w, int kind, double x, double y) {
    Instance& e = *w.create_instance(kind, 0, 0);
    centre(w, e, x, y);
    return e;
}

Instance& place_on_body(World& w, int kind, const Instance& body) {
    return place_centred(w, kind, body.x, body.y + body.vspeed);
}

void move_onto_body(World& w, Instance& e, const Instance& body) { centre(w, e, body.x, body.y + body.vspeed); }

void press_next_step(PlayRoom& p, int button) {
    World& w = p.s.world();
    const View& v = w.room().view;
    p.s.backend().script().add(w.step_count() + 1,
                               ScriptEvent{ScriptEvent::Type::press, 0, button - 1, v.x + 400, v.y + 250, Key::none, {}});
}

namespace {

// ---- the cube ----

// Half-way up the view: a throw of 64 px a step either way stays in the room for two steps.
constexpr double cube_air_height = 200;

void make_cube(PlayRoom& p) {
    const double sign = p.s.g().gravedad[0];
    p.s.g().gravedad[0] = 1;
    p.land();
    p.stop_runner();
    p.s.g().gravedad[0] = sign;
    p.cube()->y = cube_air_height;
    p.cube()->vspeed = 0;
    // Two steps in the air: the first sets the pull toward the floor side, the second
    // moves under it.
    p.s.step(2);
}

Instance* find_cube(PlayRoom& p) { return p.cube(); }

int cube_gravity(int sign, bool) { return sign; }

double cube_turn(const Globals& g, int rate) {
    const double side = real_eq(g.dimension[0], 0) ? -1 : 1;
    return side * g.gravedad[0] * (rate == 30 ? 14 : 7);
}

// Its own motion: a pull of 1.4 (5.25 at 30) toward the floor side in normal motion; in
// the rise 10 (20) px a step away from the floor, less the pull still in force; in the
// dash, nothing.
double cube_next(const BodyState& b) {
    const double pull = b.rate == 30 ? 5.25 : 1.4;
    const double rise = b.rate == 30 ? 20 : 10;
    if (real_eq(b.modo, 2)) return 0;
    if (real_eq(b.modo, 1)) return b.sign * (pull - rise);
    return b.vspeed + b.sign * pull;
}

// ---- the ship, the ball and the robot ----

// The body of `kind` where the cube would be put in the air, with two steps of its own.
template <int Kind>
void make_body(PlayRoom& p) {
    const double sign = p.s.g().gravedad[0];
    p.s.g().gravedad[0] = 1;
    p.land();
    p.stop_runner();
    p.s.g().gravedad[0] = sign;
    p.become(Kind, p.runner()->x, cube_air_height);
    p.s.step(2);
}

template <int Kind>
Instance* find_body(PlayRoom& p) {
    return p.s.first(Kind);
}

int own_gravity(int sign, bool) { return sign; }

// The ship's step tilts it by the speed its two steps of falling gave it: the pull twice.
double ship_turn(const Globals& g, int rate) {
    const double speed = g.gravedad[0] * 2 * (rate == 30 ? 1.51 : 0.4);
    return speed * (rate == 30 ? -1.5 : -3) - g.xang[0];
}

// Its own motion: the speed held within 14 (28) either way, then the falling pull of 0.4
// (1.51) toward the floor side, or with the zone held the lift of 0.5 (1.51) away from it.
double ship_next(const BodyState& b) {
    const double cap = b.rate == 30 ? 28 : 14;
    const double held = b.rate == 30 ? 1.51 : 0.5, falling = b.rate == 30 ? 1.51 : 0.4;
    const double v = std::clamp(b.vspeed, -cap, cap);
    return v + (b.held ? -b.sign * held : b.sign * falling);
}

// The ball and the robot publish their own angle, 0, in their step.
double angle_to_zero(const Globals& g, int) { return -g.xang[0]; }

// In the air the ball keeps falling toward its floor side under the cube's pull, whatever
// the mode (in a rise or a dash the pull it last set, with the same sign).
double ball_next(const BodyState& b) { return b.vspeed + b.sign * (b.rate == 30 ? 5.25 : 1.4); }

// The robot, not boosting in the air, falls under 1.4 at both rates.
double robot_next(const BodyState& b) { return b.vspeed + b.sign * 1.4; }

// The UFO writes no angle after its creation.
double no_turn(const Globals&, int) { return 0; }

// A press throws it away from the floor side, -12 (-22); then its speed toward the
// floor side is cut to 8 (16) and the pull of 0.8 (3) added.
double ufo_next(const BodyState& b) {
    const double cap = b.rate == 30 ? 16 : 8, pull = b.rate == 30 ? 3 : 0.8;
    double v = b.pressed ? -b.sign * (b.rate == 30 ? 22 : 12) : b.vspeed;
    if (b.sign * v > cap) v = b.sign * cap;
    return v + b.sign * pull;
}

// The swing's step tilts it by the speed its two steps of falling gave it.
double swing_turn(const Globals& g, int rate) {
    const double speed = g.gravedad[0] * 2 * (rate == 30 ? 1.68 : 0.45);
    return -1.1 * speed - g.xang[0];
}

// Its speed away from the floor side cut to 15 (30), then its pull of 0.45 (1.68).
double swing_next(const BodyState& b) {
    const double cap = b.rate == 30 ? 30 : 15, pull = b.rate == 30 ? 1.68 : 0.45;
    double v = b.vspeed;
    if (-b.sign * v > cap) v = -b.sign * cap;
    return v + b.sign * pull;
}

// ---- the wave ----

// Its begin step publishes its own angle, that of the resting stroke it was made with
// (running right, the runner standing), whatever g.xang[0] held.
double wave_turn(const Globals& g, int) { return -35 * g.gravedad[0] - g.xang[0]; }

// No pull: the speed an element gives stays, unless the pointer is held, when the
// climbing stroke takes the runner's speed against gravity.
double wave_next(const BodyState& b) {
    if (!b.held) return b.vspeed;
    const double speed = real_eq(b.factor, 0) ? 0 : real_eq(b.factor, 1) ? (b.rate == 30 ? 20 : 10) : -1;
    EXPECT_GE(speed, 0) << "no stroke speed for factor " << b.factor;
    return -b.sign * speed;
}

}  // namespace

const std::vector<BodyRow>& body_rows() {
    static const std::vector<BodyRow> rows = {
        {"cube", k::O_PLAYER_01, make_cube, find_cube, cube_gravity, cube_turn, cube_next, true},
        {"ship", k::O_PLAYER_02, make_body<k::O_PLAYER_02>, find_body<k::O_PLAYER_02>, own_gravity, ship_turn,
         ship_next, false},
        {"UFO", k::O_PLAYER_03, make_body<k::O_PLAYER_03>, find_body<k::O_PLAYER_03>, own_gravity, no_turn, ufo_next,
         false, 2},
        {"ball", k::O_PLAYER_04, make_body<k::O_PLAYER_04>, find_body<k::O_PLAYER_04>, own_gravity, angle_to_zero,
         ball_next, false, 1},
        {"swing", k::O_PLAYER_06, make_body<k::O_PLAYER_06>, find_body<k::O_PLAYER_06>, own_gravity, swing_turn,
         swing_next, false, 0, true},
        {"robot", k::O_PLAYER_07, make_body<k::O_PLAYER_07>, find_body<k::O_PLAYER_07>, own_gravity, angle_to_zero,
         robot_next, false},
        // Made with the runner standing, it hovers: its resting stroke has no speed.
        {"wave", k::O_PLAYER_05, make_body<k::O_PLAYER_05>, find_body<k::O_PLAYER_05>, own_gravity, wave_turn,
         wave_next, false},
        // In the air both fall under 1.4 toward the floor side at both rates, whatever the
        // mode: the spider under the pull since the cube's landing, the voider with the pull
        // its mode 0 set before.
        {"spider", k::P_SPIDER_NORMAL, make_body<k::P_SPIDER_NORMAL>, find_body<k::P_SPIDER_NORMAL>, own_gravity,
         angle_to_zero, robot_next, false},
        {"voider", k::P_VOIDER_NORMAL, make_body<k::P_VOIDER_NORMAL>, find_body<k::P_VOIDER_NORMAL>, own_gravity,
         angle_to_zero, robot_next, false},
    };
    return rows;
}

}  // namespace ritmo::testing
