/*
 * Straightens the icon's angle to a quarter turn on landing. Body and block landings go through
 * snap, which picks a window list by the sign of gravity, while floor pieces go straight to the
 * normal-gravity list. Nothing is stored here: the caller passes the angle in and writes the
 * result back.
 */
#include "game/contacts/landing.h"

#include "engine/base/real.h"

namespace ritmo {

namespace {

// Both ends open: an angle within the tolerance of a bound is on it, not inside.
bool inside(double a, double above, double below) { return real_gt(a, above) && real_lt(a, below); }

// An angle outside the windows settles over two landings: 50 first becomes -310, which the next
// landing takes to -270.
double normal_gravity_snap(double a, bool low_end_is_zero) {
    if (inside(a, -45, 46) || (low_end_is_zero && real_lt(a, -316))) return 0;
    if (inside(a, -315, -226)) return -270;
    if (inside(a, -225, -136)) return -180;
    if (inside(a, -135, -46)) return -90;
    return a - 360;
}

// Neighbouring windows overlap by one degree, so their order decides: 45.5 gives 0, not 90.
double reversed_gravity_snap(double a) {
    if (inside(a, -45, 46)) return 0;
    if (inside(a, 45, 136)) return 90;
    if (inside(a, 135, 226)) return 180;
    if (inside(a, 225, 316)) return 270;
    if (real_gt(a, 315)) return a - 360;
    return a;
}

double snap(double a, double gravedad, bool low_end_is_zero) {
    if (real_eq(gravedad, 1)) return normal_gravity_snap(a, low_end_is_zero);
    if (real_eq(gravedad, -1)) return reversed_gravity_snap(a);
    return a;
}

}  // namespace

double body_landing_snap(double angle, double gravedad) { return snap(angle, gravedad, true); }

double block_landing_snap(double angle, double gravedad) { return snap(angle, gravedad, false); }

// Without the reset, 400 would come out as 40 instead of 0.
double floor_piece_landing_snap(double angle) {
    if (real_gt(angle, 360) || real_lt(angle, -360)) angle = 0;
    return normal_gravity_snap(angle, false);
}

}  // namespace ritmo
