// The jump zones' vehicle steps: what a touch over the zone does to the body in play.
// They stand beside the bodies they push (the zone itself, its kinds and its placement,
// is the start-up's: game/startup/jump_zones.h).
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/runner/o_player_04.h"
#include "game/startup/jump_zones.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"
#include "game/visuals/o_cube_primario.h"

namespace ritmo {

namespace {

// How far toward the floor side a body may stand off it and still count as standing:
// the cube has a little room, the ball none.
constexpr double cube_floor_reach = 3;
constexpr double ball_floor_reach = 1;

// Each question is asked of button 2 first and of button 1 only when that fails, so a
// pair acts once a step.
bool held_on(const Instance& zone) { return Touch_HeldOnSelf(zone, 2, 0) || Touch_HeldOnSelf(zone, 1, 0); }
bool pressed_on(const Instance& zone) { return Touch_PressedOnSelf(zone, 2, 0) || Touch_PressedOnSelf(zone, 1, 0); }
bool released_on(const Instance& zone) { return Touch_ReleasedOnSelf(zone, 2, 0) || Touch_ReleasedOnSelf(zone, 1, 0); }

// The body stands on the floor side: its shape, moved `reach` px toward it, meets a
// solid (below under normal gravity, above under reversed).
bool on_floor_side(const Instance& body, double reach) {
    const int sign = gravity_sign(globals_of(body));
    if (sign == 0) return false;
    return !body.world().place_free(body, body.x, body.y + sign * reach);
}

// The body of a vehicle exists, and the vehicle is the one in play.
bool plays(const World& w, const Globals& g, Vehicle v) {
    return vehicle_in_play(g, v) && w.exists(vehicle_row(v).body);
}

}  // namespace

// Placement, then the ship's lift.
void JumpZone::zone_step(const JumpZoneConstants& c) {
    World& w = world();
    const Globals& g = globals_of(w);
    place(c);
    if (!vehicle_in_play(g, Vehicle::ship)) return;
    const int sign = gravity_sign(g);
    // Both buttons in turn; with both held the same pull is set twice.
    for (int button : {2, 1}) {
        if (!Touch_HeldOnSelf(*this, button, 0)) continue;
        w.with(vehicle_row(Vehicle::ship).body, [&](Instance& ship) {
            if (sign == 0) return;
            ship.gravity = c.ship_lift;
            ship.gravity_direction = sign == 1 ? 90 : 270;
        });
    }
}

void JumpZone::zone_begin_step(const JumpZoneConstants& c) {
    World& w = world();
    Globals& g = globals_of(w);
    const int sign = gravity_sign(g);
    if (plays(w, g, Vehicle::cube)) {
        if (released_on(*this)) {
            reset_cube_icon_on_release(w);
            // A rise or a dash that an orb began ends with the touch.
            g.modo[0] = 0;
        }
    } else if (plays(w, g, Vehicle::ufo)) {
        // In the air as on the floor.
        if (pressed_on(*this) && sign != 0)
            w.with(vehicle_row(Vehicle::ufo).body, [&](Instance& ufo) { ufo.vspeed = c.ufo_jump * sign; });
        if (released_on(*this)) g.modo[0] = 0;
    } else if (plays(w, g, Vehicle::ball)) {
        // One flip a touch, at the first moment in it that the ball stands on a floor.
        if (held_on(*this)) {
            w.with(k::O_PLAYER_04, [&](Instance& i) {
                auto& ball = static_cast<O_PLAYER_04&>(i);
                if (!real_eq(ball.salto, 0) || sign == 0 || !on_floor_side(ball, ball_floor_reach)) return;
                ball.salto = 1;
                ball.vspeed = c.ball_flip * sign;
                g.gravedad[0] = -sign;
            });
        }
        if (released_on(*this)) {
            w.with(k::O_PLAYER_04, [](Instance& i) { static_cast<O_PLAYER_04&>(i).salto = 0; });
            g.modo[0] = 0;
        }
    } else if (plays(w, g, Vehicle::swing)) {
        // In auto-run the swing flips itself on a press anywhere.
        if (real_eq(g.mododejuego, 2) && pressed_on(*this) && sign != 0) g.gravedad[0] = -sign;
    }
}

// The hold, not the press: a cube that lands while the zone is held jumps again at once.
// The speed takes effect in the next step's motion.
void JumpZone::zone_end_step(const JumpZoneConstants& c) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (!vehicle_in_play(g, Vehicle::cube) || !held_on(*this)) return;
    const int sign = gravity_sign(g);
    if (sign == 0) return;
    w.with(vehicle_row(Vehicle::cube).body, [&](Instance& cube) {
        if (on_floor_side(cube, cube_floor_reach)) cube.vspeed = c.cube_jump * sign;
    });
}

}  // namespace ritmo
