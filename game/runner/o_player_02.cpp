#include "game/runner/o_player_02.h"

#include <algorithm>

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

constexpr BodyTraits ship_traits{true, false};

// Auto-run's probes: blocks 10 px ahead at both ends of the step, floor pieces 8 px ahead
// at its start in normal motion; a new ship meets a floor piece 10 px ahead in either
// play mode.
constexpr double block_probe = 10;
constexpr double floor_piece_probe = 8;
constexpr double creation_probe = 10;

}  // namespace

std::optional<double> ship_tilt(double vspeed, double dimension, double rate) {
    const double per_px = at_rate_fps(rate, -3, -1.5);
    if (real_eq(dimension, 0)) return vspeed * per_px;
    if (real_eq(dimension, 1)) return -vspeed * per_px;
    return std::nullopt;
}

void O_PLAYER_02::on_create() {
    create_body(ship_traits);
    image_angle = 0;
    mirrored_running_shape();
    // The only probe that acts in free movement too.
    if (blocked_ahead(*this, creation_probe, k::O_PISO_01)) die();
}

void O_PLAYER_02::on_destroy() { destroy_body(k::O_NAVE_PRIMARIO); }

void O_PLAYER_02::on_begin_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    w.create_instance(k::O_ESTELA_XD, x, y);
    carry_flames();
    if (real_eq(g.particulitas[0], 1)) trail_squares(g.contapart / 10);
    if (probe(block_probe, k::OBJ_0_SOLID)) return;
    if (real_eq(g.modo[0], 0) && probe(floor_piece_probe, k::O_PISO_01)) return;
    // The falling pull is set anew every step; the jump zone's step replaces it by the
    // lift while it is held, so the pull points away from the floor only then.
    if (const int sign = gravity_sign(g); sign != 0) {
        pull_toward_floor(at_rate(g, 0.4, 1.51), sign);
        const double cap = at_rate(g, 14, 28);
        vspeed = std::clamp(static_cast<double>(vspeed), -cap, cap);
    }
    mirrored_running_shape();
}

void O_PLAYER_02::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    g.playtes = vehicle_row(Vehicle::ship).number;
    keep_icon(k::O_NAVE_PRIMARIO);
    // The speed the begin step clamped, before this step's motion adds the pull: the
    // tilt is at most 42 degrees at both rates.
    if (const auto tilt = ship_tilt(vspeed, g.dimension[0], play_rate_setting(g))) g.xang[0] = *tilt;
    followed_in_menu(k::O_PLAYER_02);
    take_runner_x();
    g.teni[0] = tamano;
}

void O_PLAYER_02::on_end_step() {
    if (probe(block_probe, k::OBJ_0_SOLID)) return;
    running_shape();
    image_angle = 0;
}

void O_PLAYER_02::on_timer(int n) {
    if (n == 10) practice_checkpoint();
}

void O_PLAYER_02::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_02&>(self).enter_teleport(entry, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_02&>(self).enter_teleport(entry, true, false);
    });
    t.on(k::OBJ_58_FREE_VIEW_OFF,
         [](Instance& self, Instance& trigger) { static_cast<O_PLAYER_02&>(self).free_view_off(trigger); });
    t.on(k::OBJ_73_CUBE_PORTAL,
         [](Instance& self, Instance& portal) { static_cast<O_PLAYER_02&>(self).cube_portal_in_place(portal); });
}

}  // namespace ritmo
