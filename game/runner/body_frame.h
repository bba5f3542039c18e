// game/runner/body_frame.h
// The frame every vehicle body fills in: what all seven bodies do alike (creation with
// its icon, the shape ladders, the frontal probes, landing on a floor, death,
// destruction, the practice checkpoint, the hand-over to a teleport, the trail
// decoration) with the values in which the bodies differ. Each body is a kind deriving
// from this class and calls the steps it takes, in its own order.
#pragma once

#include <optional>

#include "game/contacts/collision_parent.h"

namespace ritmo {

struct Globals;

// How a body's creation differs, for the frame's steps. What the body is (its vehicle
// number, its icon) is its vehicle row.
struct BodyTraits {
    bool ray_at_creation;    // a ray flash where it appears
    bool resets_angle;       // g.xang[0] := 0 at its creation (all but the ship)
};

// A plain base of the body kinds; it is never a kind itself.
class VehicleBody : public O_CONTROL_PLAYERS_ALV_XD {
public:
    // The vertical speed is listed with the size the collision parent lists: what the
    // orbs and pads give is read from it.
    void fields(FieldVisitor& v);
    // The icon shows the body. The body itself stays visible, drawing nothing, so that
    // it still meets the drawing's begin, where the screen mirror turns.
    void on_draw() override {}

protected:
    // Creation: every icon goes, the size starts at 0.5, the body's own icon is made at
    // the body, and the shape takes the creation ladder.
    void create_body(const BodyTraits& t);
    // Destruction: the runner recomputes its speed next step, the flame goes, then the
    // icon kind the body removes, unless a body that replaces this one is already in play.
    void destroy_body(int icon_kind);
    bool replaced_by_another_body() const;

    // The shape by size; a size off the ladder leaves the shape as it is.
    void creation_shape();   // 0.22, 0.45, 0.7 or 0.95, unturned, unmirrored
    void running_shape();    // the size itself, angle kept, unmirrored

    bool free_below() const;
    bool free_above() const;
    // Free on the floor side: below under normal gravity, above under reversed. A
    // gravity other than 1 and -1 has no floor side: nothing.
    std::optional<bool> airborne() const;

    // The frontal probe of auto-run: a `kind` instance `ahead` px on kills the body.
    // True when the body died.
    bool probe(double ahead, int kind);
    // Destroyed first, then the death object where the body was.
    void die();

    // The body's own landing on 0 or 226 (cube, ball, robot), after the kind's own first
    // step; `snap` takes the angle to its quarter turn. True when the wall probe of its
    // end killed the body.
    bool land(bool snap);

    // Timer 10: the checkpoint flag, then the state "practica" with it.
    void practice_checkpoint();

    // Entering teleport A (46) or B (48): the carrier keeps the body's vehicle number.
    // The reduced form (the swing's) makes no burst, ray or glow.
    void enter_teleport(Instance& entry, bool to_b, bool reduced);
    // The later bodies' entry into teleport A: the carrier, then the entry and the body
    // go, and the carrier holds `vehicle`, the body that comes out at the exit.
    void hand_over_to_teleport_a(Instance& entry, double vehicle);

    // White trail squares while fewer than `cap` exist, 20 px toward the floor side.
    void trail_square_toward_floor(double cap);
    // One square of each kind (white, tinted) while fewer than `cap` of that kind exist,
    // at the body's height or 10 px above or below it, at random.
    void trail_squares(double cap);
    // One square of `kind` while fewer than `cap` exist, placed as above.
    void trail_square(int kind, double cap);

    // The parts of the coupling every body but the cube takes in its step.
    void take_runner_x();
    // In a menu's context (g.juego[0] 2) the view follows the body, as `kind`.
    void followed_in_menu(int kind);
    // Every dash flame stands where the body is.
    void carry_flames();
    // The body's icon is made again, at the body, when none exists.
    void keep_icon(int icon_kind);
    // The pull, `strength`, toward the floor side of gravity `sign` (1 down, -1 up).
    void pull_toward_floor(double strength, int sign);
    // The ship's shape: the running ladder mirrored by the running direction and flipped
    // under reversed gravity, its own angle kept.
    void mirrored_running_shape();

    // The own rules of the ship, the UFO and the ball: free view off acts as the parent's,
    // and the cube portal makes a cube where the body is, without the move toward the
    // portal's height and without the glow.
    void free_view_off(Instance& trigger);
    void cube_portal_in_place(Instance& portal);
};

}  // namespace ritmo
