#include "game/runner/o_player_07.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits robot_traits{true, true};

// The same at both rates: the robot's motion has no pair.
constexpr double robot_pull = 1.4;
constexpr double boost_up = -11;     // under normal gravity
constexpr double boost_down = 10;    // under reversed gravity: 10, not 11
constexpr double few_squares = 6;

bool low_detail_allows_squares(const Globals& g) { return real_eq(g.pobre[0], 0) || real_eq(g.pobre[0], 2); }

// A pointer held anywhere starts a boost, so one kept down through a landing boosts
// again at once, as the cube's held jump does.
bool start_held(const World& w) { return Touch_AnyHeld(w, 1) || Touch_AnyHeld(w, 2); }
bool released(const World& w) { return Touch_AnyReleased(w, 1) || Touch_AnyReleased(w, 2); }

}  // namespace

void O_PLAYER_07::on_create() {
    take_runner_x();
    globals_of(*this).vuela[0] = 0;
    create_body(robot_traits);
}

void O_PLAYER_07::on_destroy() { destroy_body(k::O_ROBOT_PRIMARIO); }

void O_PLAYER_07::on_begin_step() {
    World& w = world();
    Globals& g = globals_of(w);
    if (low_detail_allows_squares(g)) trail_squares(few_squares);
    running_shape();
    if (!start_held(w) || !real_eq(g.vuela[0], 0)) return;
    const auto up_in_air = airborne();
    if (up_in_air && !*up_in_air) g.vuela[0] = 1;
}

void O_PLAYER_07::on_timer(int n) {
    if (n == 0) globals_of(*this).vuela[0] = 0;
}

void O_PLAYER_07::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    // A robot without its icon makes one again rather than run on unseen, with the runner
    // no longer following it.
    keep_icon(k::O_ROBOT_PRIMARIO);
    followed_in_menu(k::O_PLAYER_07);
    g.xang[0] = image_angle;
    take_runner_x();
    g.teni[0] = tamano;
    const int sign = gravity_sign(g);
    if (real_eq(g.vuela[0], 0)) {
        // Below under either gravity, as the UFO and the ball look.
        if (sign != 0 && free_below()) pull_toward_floor(robot_pull, sign);
    } else if (real_eq(g.vuela[0], 1)) {
        // The pull is left as it was: a robot that has fallen rises 9.6 px a step (11
        // less 1.4), and 8.6 under reversed gravity.
        if (sign == 1) vspeed = boost_up;
        if (sign == -1) vspeed = boost_down;
    }
    // After the motion's speed: the step that sees the release still boosts.
    if (released(w)) g.vuela[0] = 0;
}

void O_PLAYER_07::add_collisions(CollisionTable& t) {
    auto landing = [](Instance& self, Instance&) {
        auto& robot = static_cast<O_PLAYER_07&>(self);
        // First of all: every contact restarts the boost's limit.
        robot.alarm[0] = robot_boost_steps;
        // A landing robot names the cube as the vehicle in play.
        globals_of(robot).playtes = vehicle_row(Vehicle::cube).number;
        robot.land(true);
    };
    t.on(k::OBJ_0_SOLID, landing);
    t.on(k::O_PISO_01, landing);
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_07&>(self).enter_teleport(entry, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_07&>(self).enter_teleport(entry, true, false);
    });
}

}  // namespace ritmo
