#include "game/runner/o_player_08.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/landing.h"
#include "game/runner/o_player_01.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

// No ray where it appears; its angle starts at 0.
constexpr BodyTraits legacy_traits{false, true};

// Floor pieces ahead: the begin step's probe, only in normal motion, and the step's, in
// every motion; both in free movement as in auto-run.
constexpr double begin_step_probe = 8;
constexpr double step_probe = 10;

// The landing's contact moves, the same at both rates.
constexpr double settle_down = 2, settle_along = 5;
constexpr double few_squares = 6;

// Each question of button 2 first, then of button 1.
bool held(const World& w) { return Touch_AnyHeld(w, 2) || Touch_AnyHeld(w, 1); }
bool released(const World& w) { return Touch_AnyReleased(w, 2) || Touch_AnyReleased(w, 1); }

}  // namespace

// Its own landing on a floor piece: the normal-gravity snap under either gravity, and
// no decoration, no vehicle number and no wall probe.
void O_PLAYER_08::land_on_floor_piece() {
    Globals& g = globals_of(*this);
    wrap_whole_turn(g);
    g.modo[1] = 1;
    g.modo[0] = 0;
    take_runner_x();
    settle_on_floor(*this, settle_down, settle_along);
    g.xang[0] = body_landing_snap(g.xang[0], 1);
}

void O_PLAYER_08::on_create() { create_body(legacy_traits); }

void O_PLAYER_08::on_destroy() { destroy_body(k::O_CUBE_PRIMARIO); }

void O_PLAYER_08::on_timer(int n) {
    if (n == 10) practice_checkpoint();
}

bool O_PLAYER_08::wall_ahead(double ahead) {
    if (!blocked_ahead(*this, ahead, k::O_PISO_01)) return false;
    die();
    return true;
}

void O_PLAYER_08::on_begin_step() {
    World& w = world();
    Globals& g = globals_of(w);
    carry_flames();
    if (real_eq(g.modo[0], 0) && wall_ahead(begin_step_probe)) return;
    // A rise or a dash that an orb began ends with the pointer's release, anywhere.
    if (released(w)) g.modo[0] = 0;
}

void O_PLAYER_08::on_step() {
    Globals& g = globals_of(*this);
    if (real_eq(g.pobre[0], 0) || real_eq(g.pobre[0], 2)) trail_squares(few_squares);
    couple_to_cube_icon(k::O_PLAYER_08);
    if (wall_ahead(step_probe)) return;
    // Exactly one of the three runs: rise is tested last.
    if (real_eq(g.modo[0], 0)) move_normally();
    else if (real_eq(g.modo[0], 2)) dash();
    else if (real_eq(g.modo[0], 1)) rise();
}

// Unlike the cube it looks below under either gravity: under reversed gravity, standing
// on a ceiling, it counts as in the air and presses itself into the ceiling, whose
// landing squares it up again; standing on a floor it keeps the pull it had.
void O_PLAYER_08::move_normally() {
    Globals& g = globals_of(*this);
    const int sign = gravity_sign(g);
    const bool right = real_eq(g.dimension[0], 0), left = real_eq(g.dimension[0], 1);
    if (sign == 0 || !(right || left)) return;
    if (free_below()) {
        // It rolls forward over its leading edge: clockwise on screen (negative) running
        // right under normal gravity or left under reversed.
        g.xang[0] += (right ? -1 : 1) * sign * legacy_cube::spin;
        pull_toward_floor(legacy_cube::pull, sign);
    } else {
        g.xang[0] = cube_standing_snap(g.xang[0]);
    }
}

void O_PLAYER_08::dash() {
    globals_of(*this).xang[0] += legacy_cube::dash_spin;
    gravity = 0;
    vspeed = 0;
}

// The speed is not put to 0 first, as the cube's is: a body that is not free below keeps
// the speed it had. The pull is not touched.
void O_PLAYER_08::rise() {
    if (!free_below()) return;
    Globals& g = globals_of(*this);
    const int sign = gravity_sign(g);
    if (sign == 0) return;
    g.xang[0] -= sign * legacy_cube::rise_speed;
    vspeed = -sign * legacy_cube::rise_speed;
}

// After the contacts: a landing of this step has put the body on the floor side.
void O_PLAYER_08::on_end_step() {
    World& w = world();
    const int sign = gravity_sign(globals_of(w));
    if (sign != 0 && held(w) && !w.place_free(*this, x, y + sign * legacy_cube::ground_reach))
        vspeed = -sign * legacy_cube::jump;
    running_shape();
}

void O_PLAYER_08::on_outside_room() {
    world().create_instance(k::O_GG, x, y);
    destroy();
}

// The solid block, the hazards, the practice checkpoint and the zoom and camera triggers
// it meets through the collision parent, whose rules do what its own would.
void O_PLAYER_08::add_collisions(CollisionTable& t) {
    t.on(k::O_PISO_01, [](Instance& self, Instance&) { static_cast<O_PLAYER_08&>(self).land_on_floor_piece(); });
    add_element_rules(t);
}

}  // namespace ritmo
