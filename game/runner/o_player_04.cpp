#include "game/runner/o_player_04.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits ball_traits{false, true};

constexpr double floor_piece_probe = 10;

}  // namespace

void O_PLAYER_04::on_create() {
    salto = 0;
    create_body(ball_traits);
}

void O_PLAYER_04::on_destroy() { destroy_body(k::O_GRAVITY_PRIMARIO); }

void O_PLAYER_04::on_step() {
    Globals& g = globals_of(*this);
    g.playtes = vehicle_row(Vehicle::ball).number;
    // A ball without its icon makes one again here rather than run on unseen, with the
    // runner no longer taking its height.
    keep_icon(k::O_GRAVITY_PRIMARIO);
    followed_in_menu(k::O_PLAYER_04);
    take_runner_x();
    // The icon rolls; the body's own angle stays 0, and with it the published angle.
    g.xang[0] = image_angle;
    g.teni[0] = tamano;
    carry_flames();
    const int rate = rule_rate(g);
    if (rate == 0 || probe(floor_piece_probe, k::O_PISO_01)) return;
    if (!real_eq(g.modo[0], 0)) return;
    // Below under either gravity: just after a flip from the floor the old downward pull
    // stays for one step, so that step moves the ball by its impulse less that pull.
    if (const int sign = gravity_sign(g); sign != 0 && free_below()) pull_toward_floor(at_rate(g, 1.4, 5.25), sign);
}

void O_PLAYER_04::on_end_step() {
    trail_square_toward_floor(globals_of(*this).contapart);
    running_shape();
}

void O_PLAYER_04::on_timer(int n) {
    if (n == 10) practice_checkpoint();
}

void O_PLAYER_04::add_collisions(CollisionTable& t) {
    auto landing = [](Instance& self, Instance&) { static_cast<O_PLAYER_04&>(self).land(false); };
    t.on(k::OBJ_0_SOLID, landing);
    t.on(k::O_PISO_01, landing);
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_04&>(self).enter_teleport(entry, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_04&>(self).enter_teleport(entry, true, false);
    });
    t.on(k::OBJ_58_FREE_VIEW_OFF,
         [](Instance& self, Instance& trigger) { static_cast<O_PLAYER_04&>(self).free_view_off(trigger); });
    t.on(k::OBJ_73_CUBE_PORTAL,
         [](Instance& self, Instance& portal) { static_cast<O_PLAYER_04&>(self).cube_portal_in_place(portal); });
}

}  // namespace ritmo
