// game/contacts/landing.h
// The quarter-turn snaps of the icon's angle when a body lands, shared by the collision
// parent's landing rules and the bodies' own. Every window is open at both ends and the
// windows are tried from the top, so an angle exactly on a bound matches none of them.
#pragma once

namespace ritmo {

// A body's own landing (the cube's, the robot's) by g.gravedad[0]. Normal gravity: near
// 0, or below -316, gives 0; near -270, -180, -90 those; anything else loses a turn.
// Reversed: near 0, 90, 180, 270 those; above 315 loses a turn; anything else stays, and
// so does every angle under a gravity other than 1 and -1.
double body_landing_snap(double angle, double gravedad);

// The collision parent's rule for blocks: the same, except that under normal gravity an
// angle below -316 is not taken to 0 but loses a turn like any other.
double block_landing_snap(double angle, double gravedad);

// The collision parent's rule for floor pieces: an angle past a whole turn either way
// becomes 0, then the block rule's normal-gravity list, whatever the gravity.
double floor_piece_landing_snap(double angle);

}  // namespace ritmo
