#include "tests/game/contacts/element_support.h"

#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/state/kinds.h"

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

// Its own Part: a pull of 1.4 (5.25 at 30) toward the floor side in normal motion; in
// the rise 10 (20) px a step away from the floor, less the pull still in force; in the
// dash, nothing.
double cube_next(const BodyState& b) {
    const double pull = b.rate == 30 ? 5.25 : 1.4;
    const double rise = b.rate == 30 ? 20 : 10;
    if (real_eq(b.modo, 2)) return 0;
    if (real_eq(b.modo, 1)) return b.sign * (pull - rise);
    return b.vspeed + b.sign * pull;
}

}  // namespace

const std::vector<BodyRow>& body_rows() {
    static const std::vector<BodyRow> rows = {
        {"cube", k::O_PLAYER_01, make_cube, find_cube, cube_gravity, cube_turn, cube_next, true},
    };
    return rows;
}

}  // namespace ritmo::testing
