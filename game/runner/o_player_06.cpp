#include "game/runner/o_player_06.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits swing_traits{false, true};

constexpr double floor_piece_probe = 8;
// Degrees of tilt per px a step of vertical speed, at both rates.
constexpr double tilt_per_px = 1.1;

bool low_detail_allows_squares(const Globals& g) { return real_eq(g.pobre[0], 0) || real_eq(g.pobre[0], 2); }

}  // namespace

// The shape stays the creation ladder's, 0.45, whatever size a portal gives.
void O_PLAYER_06::on_create() { create_body(swing_traits); }

// Its own icon removes itself once the swing is gone; a cube's is what goes here.
void O_PLAYER_06::on_destroy() {
    destroy_body(k::O_CUBE_PRIMARIO);
    globals_of(*this).gravedad[0] = 1;
}

void O_PLAYER_06::on_begin_step() { probe(floor_piece_probe, k::O_PISO_01); }

void O_PLAYER_06::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    g.playtes = vehicle_row(Vehicle::swing).number;
    w.create_instance(k::O_ESTELA_XD, x, y);
    if (low_detail_allows_squares(g)) trail_squares(g.contapart);
    followed_in_menu(k::O_PLAYER_06);
    take_runner_x();
    g.teni[0] = tamano;
    const int rate = rule_rate(g), sign = gravity_sign(g);
    if (rate != 0 && sign != 0) {
        // No free test: the pull holds the swing against its floor side as it slides.
        pull_toward_floor(at_rate(g, 0.45, 1.68), sign);
        const double cap = at_rate(g, 15, 30);
        if (sign == 1 && vspeed < -cap) vspeed = -cap;
        if (sign == -1 && vspeed > cap) vspeed = cap;
    }
    if (real_eq(g.dimension[0], 0)) g.xang[0] = -tilt_per_px * vspeed;
    else if (real_eq(g.dimension[0], 1)) g.xang[0] = tilt_per_px * vspeed;
}

// In free movement the jump zone turns gravity on its own presses; here each step turns
// it at most once, however many buttons went down.
void O_PLAYER_06::on_end_step() {
    Globals& g = globals_of(*this);
    if (!real_eq(g.mododejuego, 1)) return;
    if (!Touch_AnyPressed(world(), 1) && !Touch_AnyPressed(world(), 2)) return;
    if (const int sign = gravity_sign(g); sign != 0) g.gravedad[0] = -sign;
}

void O_PLAYER_06::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_06&>(self).enter_teleport(entry, false, true);
    });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& self, Instance& entry) {
        static_cast<O_PLAYER_06&>(self).enter_teleport(entry, true, true);
    });
}

}  // namespace ritmo
