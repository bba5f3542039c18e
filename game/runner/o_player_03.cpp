/*
 * Runs the UFO's frame on top of the shared vehicle body. The step names the vehicle in play,
 * keeps the icon alive, takes the runner's x and publishes the size, and only then probes ahead
 * and sets the pull and speed cap. The end step leaves the trail from where the motion ended. No
 * input is read here, so the upward throw has to come from outside.
 */
#include "game/runner/o_player_03.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits ufo_traits{false, true};

constexpr double floor_piece_probe = 10;
// Besides the cap of the particle setting, a few squares of each kind always show.
constexpr double few_squares = 6;

}  // namespace

void O_PLAYER_03::on_create() { create_body(ufo_traits); }

void O_PLAYER_03::on_destroy() { destroy_body(k::O_UFO_PRIMARIO); }

void O_PLAYER_03::on_begin_step() { carry_flames(); }

void O_PLAYER_03::on_step() {
    Globals& g = globals_of(*this);
    g.playtes = vehicle_row(Vehicle::ufo).number;
    keep_icon(k::O_UFO_PRIMARIO);
    take_runner_x();
    g.teni[0] = tamano;
    // A hit ends the step early: pull and speed stay as they were, but icon, x and size are
    // already up to date.
    if (probe(floor_piece_probe, k::O_PISO_01)) return;
    const int rate = rule_rate(g), sign = gravity_sign(g);
    // Free below under either gravity: a UFO resting on a floor below it when gravity
    // turns keeps its downward pull, and stays there.
    if (rate == 0 || sign == 0 || !free_below()) return;
    pull_toward_floor(at_rate(g, 0.8, 3), sign);
    // One-sided, so a throw away from the floor is never cut. The motion adds the pull afterwards:
    // a fall capped at 8 still moves 8.8 px.
    const double cap = at_rate(g, 8, 16);
    if (sign == 1 && vspeed > cap) vspeed = cap;
    if (sign == -1 && vspeed < -cap) vspeed = -cap;
}

void O_PLAYER_03::on_end_step() {
    const Globals& g = globals_of(*this);
    world().create_instance(k::O_ESTELA_XD, x, y);
    if (real_eq(g.particulitas[0], 1)) {
        trail_squares(g.contapart);
        trail_squares(few_squares);
    }
    // Put back every step; a new tamano reaches others through g.teni[0].
    creation_shape();
}

void O_PLAYER_03::on_timer(int n) {
    if (n == 10) practice_checkpoint();
}

// The two teleport entries differ only in the second flag. The casts are unchecked, so register
// these for this body alone.
void O_PLAYER_03::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_03&>(self).enter_teleport(entry, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_03&>(self).enter_teleport(entry, true, false);
    });
    t.on(k::OBJ_58_FREE_VIEW_OFF,
         [](Instance& self, Instance& trigger) { static_cast<O_PLAYER_03&>(self).free_view_off(trigger); });
    t.on(k::OBJ_73_CUBE_PORTAL,
         [](Instance& self, Instance& portal) { static_cast<O_PLAYER_03&>(self).cube_portal_in_place(portal); });
}

}  // namespace ritmo
