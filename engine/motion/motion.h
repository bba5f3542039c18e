// engine/motion/motion.h
// The built-in motion's arithmetic: the two forms of a speed (hspeed/vspeed and
// speed/direction) kept consistent, friction and gravity on it, and the move it makes.
// Directions are degrees, 0 to the right and 90 up the screen.
#pragma once

#include <cstdint>

namespace ritmo {

enum class MotionForm : std::uint8_t { hspeed, vspeed, speed, direction };

// The four numbers of one motion, where their owner keeps them.
struct MotionRefs {
    double& hspeed;
    double& vspeed;
    double& speed;
    double& direction;
};

// Sets one of the four and works the other form out from it. A direction written is
// wrapped into [0, 360); standing still keeps the last direction, so the next start goes
// the way the motion faced.
void set_motion_form(MotionRefs m, MotionForm which, double v);

// Sets speed and direction together, as writing the one and then the other would, with
// the other form worked out once.
void set_motion_polar(MotionRefs m, double speed, double direction);

// Friction takes the speed towards 0 by `friction` and stops it there: it never turns
// the motion round. Returns whether it wrote the speed.
bool apply_friction(MotionRefs m, double friction);

// Gravity adds `gravity` in `direction` to the speed, hspeed first, then vspeed.
void apply_gravity(MotionRefs m, double gravity, double direction);

// One step of the motion from (x, y): friction, then gravity, then (x, y) moves by the
// speed the two leave. Returns whether the speed was written.
bool motion_step(MotionRefs m, double friction, double gravity, double gravity_direction, double& x, double& y);

}  // namespace ritmo
