#include "engine/base/angles.h"

#include <cmath>
#include <numbers>

#include "engine/base/portable_math.h"

namespace ritmo {

namespace {

// fmod is exact, so 450 and -270 land on 90 exactly and the quarter turns below match.
double wrap_360(double deg) {
    double r = math::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative remainder plus 360 rounds up to 360 itself.
    if (r >= 360.0) r = 0.0;
    return r;
}

}  // namespace

double degtorad(double deg) { return deg * (std::numbers::pi / 180.0); }
double radtodeg(double rad) { return rad * (180.0 / std::numbers::pi); }

double dsin(double deg) {
    const double r = wrap_360(deg);
    if (r == 0.0 || r == 180.0) return 0.0;
    if (r == 90.0) return 1.0;
    if (r == 270.0) return -1.0;
    return math::sin(degtorad(r));
}

double dcos(double deg) {
    const double r = wrap_360(deg);
    if (r == 90.0 || r == 270.0) return 0.0;
    if (r == 0.0) return 1.0;
    if (r == 180.0) return -1.0;
    return math::cos(degtorad(r));
}

double lengthdir_x(double len, double dir_deg) { return len * dcos(dir_deg); }
double lengthdir_y(double len, double dir_deg) { return -len * dsin(dir_deg); }

double point_direction(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double up = y1 - y2;
    // atan2 in degrees is a hair off at the axes; straight moves should read 0, 90,
    // 180 or 270 exactly so comparisons against them hold.
    if (up == 0.0) return dx < 0 ? 180.0 : 0.0;
    if (dx == 0.0) return up > 0 ? 90.0 : 270.0;
    return wrap_360(radtodeg(math::atan2(up, dx)));
}

double point_distance(double x1, double y1, double x2, double y2) {
    return math::hypot(x2 - x1, y2 - y1);
}

double angle_difference(double a, double b) {
    double d = math::fmod(a - b, 360.0);
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

}  // namespace ritmo
