// engine/motion/motion.cpp
#include "engine/motion/motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/angles.h"
#include "engine/base/portable_math.h"

namespace ritmo {

namespace {

constexpr double rad = 3.14159265358979323846 / 180.0;

// The same few motions come back step after step (a spray's ten directions, each then
// under the same gravity), and the portable functions cost far more than a look-up: the
// results for the latest arguments are kept, a few hundred of them, by the arguments' bits.
template <int Slots>
class Recent {
public:
    // The pair kept for (a, b), or false.
    bool find(double a, double b, double& r1, double& r2) const {
        const Entry& e = entries_[slot(a, b)];
        if (!e.used || e.a != std::bit_cast<std::uint64_t>(a) || e.b != std::bit_cast<std::uint64_t>(b)) return false;
        r1 = e.r1;
        r2 = e.r2;
        return true;
    }
    void keep(double a, double b, double r1, double r2) {
        entries_[slot(a, b)] = {std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b), r1, r2, true};
    }

private:
    struct Entry {
        std::uint64_t a = 0, b = 0;
        double r1 = 0, r2 = 0;
        bool used = false;
    };
    static std::size_t slot(double a, double b) {
        const std::uint64_t h = (std::bit_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^
                                (std::bit_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<std::size_t>(h >> 40) % Slots;
    }
    Entry entries_[Slots];
};

// The direction of the motion (h, vs), in [0, 360), for a motion that is not still.
double direction_of(double h, double vs) {
    thread_local Recent<509> kept;
    double d = 0, unused = 0;
    if (kept.find(h, vs, d, unused)) return d;
    d = math::atan2(-vs, h) / rad;
    if (d < 0) d += 360;
    kept.keep(h, vs, d, 0);
    return d;
}

// The sine and cosine of a direction in degrees, not a quarter turn.
void sincos_degrees(double d, double& s, double& c) {
    thread_local Recent<127> kept;
    if (kept.find(d, 0, s, c)) return;
    math::sincos(d * rad, s, c);
    kept.keep(d, 0, s, c);
}

// speed and direction from hspeed and vspeed; standing still keeps the direction.
void polar_from_parts(MotionRefs m) {
    const double h = m.hspeed, vs = m.vspeed;
    m.speed = std::sqrt(h * h + vs * vs);
    if (m.speed > 0) m.direction = direction_of(h, vs);
}

// hspeed and vspeed from speed and a direction already in [0, 360).
void parts_from_polar(MotionRefs m) {
    const double d = m.direction;
    double c, s;
    // Exact at the quarter turns so that a straight fall has no sideways drift.
    if (math::fmod(d, 90.0) == 0) {
        const int q = static_cast<int>(d / 90.0) % 4;
        c = q == 0 ? 1 : q == 2 ? -1 : 0;
        s = q == 1 ? 1 : q == 3 ? -1 : 0;
    } else {
        sincos_degrees(d, s, c);
    }
    m.hspeed = m.speed * c;
    m.vspeed = -m.speed * s;
}

double wrap_direction(double v) { return math::fmod(math::fmod(v, 360.0) + 360.0, 360.0); }

}  // namespace

void set_motion_form(MotionRefs m, MotionForm which, double v) {
    switch (which) {
        case MotionForm::hspeed:
        case MotionForm::vspeed:
            (which == MotionForm::hspeed ? m.hspeed : m.vspeed) = v;
            polar_from_parts(m);
            break;
        case MotionForm::speed:
        case MotionForm::direction:
            if (which == MotionForm::speed) m.speed = v;
            else m.direction = wrap_direction(v);
            parts_from_polar(m);
            break;
    }
}

void set_motion_polar(MotionRefs m, double speed, double direction) {
    m.speed = speed;
    m.direction = wrap_direction(direction);
    parts_from_polar(m);
}

bool apply_friction(MotionRefs m, double friction) {
    if (friction == 0) return false;
    const double s = m.speed;
    if (s > 0) set_motion_form(m, MotionForm::speed, std::max(0.0, s - friction));
    else if (s < 0) set_motion_form(m, MotionForm::speed, std::min(0.0, s + friction));
    else return false;
    return true;
}

void apply_gravity(MotionRefs m, double gravity, double direction) {
    // As hspeed written and then vspeed: the second write works speed and direction out
    // afresh, so the first one's direction stands only when the second leaves the motion
    // still, and only then is it worked out.
    const double v0 = m.vspeed;
    m.hspeed = m.hspeed + lengthdir_x(gravity, direction);
    m.vspeed = v0 + lengthdir_y(gravity, direction);
    polar_from_parts(m);
    if (m.speed > 0) return;
    const double v1 = m.vspeed, still = m.speed;
    m.vspeed = v0;
    polar_from_parts(m);
    m.vspeed = v1;
    m.speed = still;
}

bool motion_step(MotionRefs m, double friction, double gravity, double gravity_direction, double& x, double& y) {
    bool written = apply_friction(m, friction);
    if (gravity != 0) {
        apply_gravity(m, gravity, gravity_direction);
        written = true;
    }
    x += m.hspeed;
    y += m.vspeed;
    return written;
}

}  // namespace ritmo
