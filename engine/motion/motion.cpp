// engine/motion/motion.cpp
#include "engine/motion/motion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "engine/base/angles.h"
#include "engine/base/portable_math.h"

namespace ritmo {

namespace {
// The cosine and sine of an angle in radians. Most motions written in a step keep the
// direction they had (a speed set afresh every step), so the last angle's pair is kept.
void turn_of(double a, double& c, double& s) {
    // One remembered angle per thread, so no lock is needed. It starts as angle 0 with its pair
    // (1, 0), which is right before the first call. Comparing bits rather than values lets a
    // repeated NaN match too, and keeps 0.0 and -0.0 apart.
    thread_local std::uint64_t last = std::bit_cast<std::uint64_t>(0.0);
    thread_local double last_c = 1, last_s = 0;
    if (std::bit_cast<std::uint64_t>(a) != last) {
        last = std::bit_cast<std::uint64_t>(a);
        last_c = math::cos(a);
        last_s = math::sin(a);
    }
    c = last_c;
    s = last_s;
}
}  // namespace

// The references are the owner's own numbers, so each assignment below is at once visible to the
// lines after it.
void set_motion_form(MotionRefs m, MotionForm which, double v) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    double& h = m.hspeed;
    double& vs = m.vspeed;
    double& sp = m.speed;
    double& dir = m.direction;
    switch (which) {
        case MotionForm::hspeed:
        case MotionForm::vspeed: {
            (which == MotionForm::hspeed ? h : vs) = v;
            // The root is never negative, so writing a component also turns a negative speed
            // positive: speed -5 at direction 0 becomes speed 5 at direction 180.
            sp = std::sqrt(h * h + vs * vs);
            if (sp > 0) {
                // Screen y grows downwards, hence the minus. The angle comes out between -180 and
                // 180: hspeed 0, vspeed 2 gives -90, lifted to 270.
                double d = math::atan2(-vs, h) / rad;
                if (d < 0) d += 360;
                dir = d;
            }
            break;
        }
        case MotionForm::speed:
        case MotionForm::direction: {
            // The inner fmod keeps the sign of its argument, so 360 is added and the rest taken
            // again: -90 goes to 270, and 450 to 90.
            if (which == MotionForm::speed) sp = v;
            else dir = math::fmod(math::fmod(v, 360.0) + 360.0, 360.0);
            const double d = dir;
            // Exact at the quarter turns so that a straight fall has no sideways drift.
            double c, s;
            if (math::fmod(d, 90.0) == 0) {
                const int q = static_cast<int>(d / 90.0) % 4;
                c = q == 0 ? 1 : q == 2 ? -1 : 0;
                s = q == 1 ? 1 : q == 3 ? -1 : 0;
            } else {
                turn_of(d * rad, c, s);
            }
            h = sp * c;
            vs = -sp * s;
            break;
        }
    }
}

// Going through the speed form keeps the direction and scales both components. Speed 0.5 with
// friction 2 ends at 0; speed -3 with friction 1 ends at -2.
bool apply_friction(MotionRefs m, double friction) {
    if (friction == 0) return false;
    const double s = m.speed;
    if (s > 0) set_motion_form(m, MotionForm::speed, std::max(0.0, s - friction));
    else if (s < 0) set_motion_form(m, MotionForm::speed, std::min(0.0, s + friction));
    else return false;
    return true;
}

// The first write leaves vspeed alone, so the second still adds to the old value. Speed and
// direction are complete only after both.
void apply_gravity(MotionRefs m, double gravity, double direction) {
    set_motion_form(m, MotionForm::hspeed, m.hspeed + lengthdir_x(gravity, direction));
    set_motion_form(m, MotionForm::vspeed, m.vspeed + lengthdir_y(gravity, direction));
}

// Friction acts on the speed carried over, before this step's gravity joins it.
bool motion_step(MotionRefs m, double friction, double gravity, double gravity_direction, double& x, double& y) {
    bool written = apply_friction(m, friction);
    if (gravity != 0) {
        apply_gravity(m, gravity, gravity_direction);
        written = true;
    }
    // The move happens even when neither force wrote the speed, so a false result does not mean
    // standing still.
    x += m.hspeed;
    y += m.vspeed;
    return written;
}

}  // namespace ritmo
