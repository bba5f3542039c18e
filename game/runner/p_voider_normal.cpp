#include "game/runner/p_voider_normal.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

constexpr BodyTraits voider_traits{false, false};

// The voider's constants are the same at both rates.
constexpr double voider_pull = 1.4;
constexpr double landing_down = 2, landing_along = 5;
constexpr double floor_piece_probe = 10;
constexpr double few_squares = 6;
// The ball's number: a voider entering teleport A comes out as a ball.
constexpr double hand_over = 9;

// A pointer kept down passes the voider through again at each landing.
bool tap_held(const World& w) { return Touch_AnyHeld(w, 1) || Touch_AnyHeld(w, 2); }

}  // namespace

void P_VOIDER_NORMAL::on_create() {
    take_runner_x();
    create_body(voider_traits);
    // Its shape is the running ladder's, once: nothing sizes it again.
    running_shape();
    image_angle = 0;
}

void P_VOIDER_NORMAL::on_destroy() { destroy_body(k::O_VOIDER_PRIMARIO); }

void P_VOIDER_NORMAL::on_begin_step() {
    World& w = world();
    Globals& g = globals_of(w);
    // White squares only where low detail allows them; the tinted ones at every detail.
    if (real_eq(g.pobre[0], 0) || real_eq(g.pobre[0], 2)) trail_square(k::o_cuadrado_blanco_2, few_squares);
    trail_square(k::o_cuadrado_blanco_xddd, few_squares);
    // No latch: the tap is asked again in every step it stands.
    if (!tap_held(w)) return;
    const auto up_in_air = airborne();
    if (!up_in_air || *up_in_air) return;
    const int sign = gravity_sign(g);
    y += sign * voider_pass;
    g.gravedad[0] = -sign;
}

void P_VOIDER_NORMAL::on_step() {
    Globals& g = globals_of(*this);
    take_runner_x();
    g.xang[0] = image_angle;
    g.teni[0] = tamano;
    if (!real_eq(g.modo[0], 0)) return;
    // Below under either gravity, as the ball looks.
    if (const int sign = gravity_sign(g); sign != 0 && free_below()) pull_toward_floor(voider_pull, sign);
}

void P_VOIDER_NORMAL::add_collisions(CollisionTable& t) {
    t.on(k::O_PISO_01, [](Instance& self, Instance&) {
        auto& voider = static_cast<P_VOIDER_NORMAL&>(self);
        Globals& g = globals_of(voider);
        g.modo[1] = 1;
        g.modo[0] = 0;
        voider.take_runner_x();
        settle_on_floor(voider, landing_down, landing_along);
        // In free movement too; a voider left inside a thick floor finds it here.
        if (blocked_ahead(voider, floor_piece_probe, k::O_PISO_01)) voider.die();
    });
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<P_VOIDER_NORMAL&>(self).hand_over_to_teleport_a(entry, hand_over);
    });
}

}  // namespace ritmo
