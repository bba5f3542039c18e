#include "game/runner/o_player_01.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits cube_traits{true, true};

// The probes of auto-run against floor pieces ahead: the begin step's, only in normal
// motion, and the step's, in every mode.
constexpr double begin_step_probe = 8;
constexpr double step_probe = 10;

bool inside(double a, double above, double below) { return real_gt(a, above) && real_lt(a, below); }

}  // namespace

double cube_standing_snap(double a) {
    if (inside(a, -45, 46) || real_lt(a, -316)) return 0;
    if (inside(a, -315, -226)) return -270;
    if (inside(a, -225, -136)) return -180;
    if (inside(a, -135, -46)) return -90;
    return a;
}

void O_PLAYER_01::on_create() { create_body(cube_traits); }

void O_PLAYER_01::on_destroy() { destroy_body(k::O_CUBE_PRIMARIO); }

void O_PLAYER_01::on_begin_step() {
    World& w = world();
    Globals& g = globals_of(w);
    // The ghost first: it takes the picture of the vehicle g.playtes still names.
    w.create_instance(k::O_ESTELA_XD, x, y);
    g.playtes = vehicle_row(Vehicle::cube).number;
    trail_square_toward_floor(g.contapart / 10);
    w.with(k::O_FLAMITA_XD, [&](Instance& flame) {
        flame.x = x;
        flame.y = y;
    });
    if (real_eq(g.modo[0], 0)) probe(begin_step_probe, k::O_PISO_01);
}

void O_PLAYER_01::on_step() {
    Globals& g = globals_of(*this);
    if (rule_rate(g) == 0) return;
    couple_to_cube_icon(k::O_PLAYER_01);
    if (probe(step_probe, k::O_PISO_01)) return;
    // Exactly one of the three runs: rise is tested last.
    if (real_eq(g.modo[0], 0)) move_normally();
    else if (real_eq(g.modo[0], 2)) dash();
    else if (real_eq(g.modo[0], 1)) rise();
}

void O_PLAYER_01::move_normally() {
    Globals& g = globals_of(*this);
    const int sign = gravity_sign(g);
    const bool right = real_eq(g.dimension[0], 0), left = real_eq(g.dimension[0], 1);
    const auto up_in_air = airborne();
    if (sign == 0 || !(right || left) || !up_in_air) return;
    if (*up_in_air) {
        // Clockwise on screen (negative) when running right under normal gravity or left
        // under reversed: the cube always rolls forward over its leading edge.
        const double turn = (right ? -1 : 1) * sign;
        g.xang[0] += turn * at_rate(g, 7, 14);
        gravity = at_rate(g, 1.4, 5.25);
        gravity_direction = sign == 1 ? 270 : 90;
    } else {
        // The pull stays as the last airborne step left it, so a standing cube keeps
        // meeting the floor, whose landing snaps first; this settles what it left.
        g.xang[0] = cube_standing_snap(g.xang[0]);
    }
}

void O_PLAYER_01::dash() {
    Globals& g = globals_of(*this);
    g.xang[0] += at_rate(g, -10, -20);
    gravity = 0;
    vspeed = 0;
}

// The pull is not touched: the platform still adds what the last airborne step set, so
// after an ordinary fall the cube climbs 8.6 px a step at 60 and 14.75 at 30.
void O_PLAYER_01::rise() {
    Globals& g = globals_of(*this);
    vspeed = 0;
    if (!free_below()) return;
    const int sign = gravity_sign(g);
    if (sign == 1) {
        g.xang[0] -= at_rate(g, 10, 20);
        vspeed = -at_rate(g, 10, 20);
    } else if (sign == -1) {
        g.xang[0] += at_rate(g, 10, 20);
        vspeed = at_rate(g, 10, 20);
    }
}

void O_PLAYER_01::on_end_step() { running_shape(); }

void O_PLAYER_01::on_timer(int n) {
    if (n == 10) practice_checkpoint();
}

void O_PLAYER_01::add_collisions(CollisionTable& t) {
    auto landing = [](Instance& self, Instance&) {
        auto& cube = static_cast<O_PLAYER_01&>(self);
        globals_of(cube).playtes = vehicle_row(Vehicle::cube).number;
        cube.land(true);
    };
    t.on(k::OBJ_0_SOLID, landing);
    t.on(k::O_PISO_01, landing);
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_01&>(self).enter_teleport(entry, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_01&>(self).enter_teleport(entry, true, false);
    });
}

}  // namespace ritmo
