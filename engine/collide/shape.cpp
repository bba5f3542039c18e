#include "engine/collide/shape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/base/angles.h"
#include "engine/base/portable_math.h"
#include "engine/base/real.h"

namespace ritmo {

namespace {

using Vec = std::array<double, 2>;

bool all_finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// An angle within the real tolerance of a quarter turn is taken as that quarter turn, so
// an angle reached by sums of decimal steps lands on the fast, exact path rather than
// on a rectangle turned by a hair.
bool snap_quarter_turn(double angle_deg, double& snapped) {
    const double quarters = std::round(angle_deg / 90.0);
    if (!real_eq(angle_deg, quarters * 90.0)) return false;
    snapped = quarters * 90.0;
    return true;
}

// Two spans overlap when each end clears the other's start by more than the tolerance;
// the last two terms reject a span that is itself thinner than the tolerance. Written
// as four comparisons so a NaN anywhere answers "no".
bool spans_overlap(double lo1, double hi1, double lo2, double hi2) {
    return real_gt(hi1, lo2) && real_gt(hi2, lo1) && real_gt(hi1, lo1) && real_gt(hi2, lo2);
}

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1]; }

Vec unit_edge(const Vec& from, const Vec& to) {
    const double dx = to[0] - from[0], dy = to[1] - from[1];
    const double len = std::sqrt(dx * dx + dy * dy);
    return {dx / len, dy / len};
}

void project(const Shape& s, const Vec& axis, double& lo, double& hi) {
    lo = hi = dot(s.corner[0], axis);
    for (int i = 1; i < 4; ++i) {
        const double p = dot(s.corner[i], axis);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

// Separating axes: for two rectangles the edge directions of both are enough.
bool separated_on_some_axis(const Shape& a, const Shape& b) {
    const Vec axes[4] = {unit_edge(a.corner[0], a.corner[1]), unit_edge(a.corner[0], a.corner[3]),
                         unit_edge(b.corner[0], b.corner[1]), unit_edge(b.corner[0], b.corner[3])};
    for (const Vec& axis : axes) {
        double alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        if (!spans_overlap(alo, ahi, blo, bhi)) return true;
    }
    return false;
}

Shape empty_shape_at(double x, double y) {
    Shape s;
    if (std::isfinite(x) && std::isfinite(y)) {
        s.bounds = {x, y, x, y};
        for (auto& c : s.corner) c = {x, y};
    }
    return s;
}

// The rectangle relative to the origin, scaled, with its ends in order: false when it
// makes no shape.
bool scaled_rect(const MaskRect& mask, double xorigin, double yorigin, double xscale, double yscale, double angle_deg,
                 double& l, double& t, double& r, double& b) {
    if (!all_finite({mask.left, mask.top, mask.right, mask.bottom, xorigin, yorigin, xscale, yscale, angle_deg}))
        return false;
    // A negative scale flips the span about the origin, so sort its ends to keep a
    // positive area.
    l = (mask.left - xorigin) * xscale, r = (mask.right - xorigin) * xscale;
    t = (mask.top - yorigin) * yscale, b = (mask.bottom - yorigin) * yscale;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // A scale of 0 leaves no span; the mask test catches an inverted mask, which the
    // sorting above would otherwise turn into a real one.
    return r > l && b > t && mask.right > mask.left && mask.bottom > mask.top;
}

}  // namespace

FrameExtent frame_extent(const MaskRect& mask, double xorigin, double yorigin, double xscale, double yscale,
                         double angle_deg) {
    double l, t, r, b;
    if (!scaled_rect(mask, xorigin, yorigin, xscale, yscale, angle_deg, l, t, r, b)) return {};
    // A corner's offset along an axis is dx cos a + dy sin a or the like, at most |dx| + |dy|.
    return {false, std::max(std::fabs(l), std::fabs(r)) + std::max(std::fabs(t), std::fabs(b))};
}

ShapeFrame shape_frame(const MaskRect& mask, double xorigin, double yorigin, double xscale, double yscale,
                       double angle_deg) {
    ShapeFrame f;
    double l, t, r, b;
    if (!scaled_rect(mask, xorigin, yorigin, xscale, yscale, angle_deg, l, t, r, b)) return f;

    f.empty = false;
    double c = 1, sn = 0;   // what the turn of 0 (or -0) degrees gives, without the work
    if (angle_deg != 0) {
        double angle = angle_deg;
        f.axis_aligned = snap_quarter_turn(angle_deg, angle);
        c = dcos(angle), sn = dsin(angle);
    }
    const Vec local[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    for (int i = 0; i < 4; ++i) {
        const double dx = local[i][0], dy = local[i][1];
        f.terms[i] = {dx * c, dy * sn, dx * sn, dy * c};
    }
    return f;
}

Shape place_shape(const ShapeFrame& f, double x, double y) {
    if (f.empty || !std::isfinite(x) || !std::isfinite(y)) return empty_shape_at(x, y);
    // Every member given at once: the shape is built where it is returned, with nothing
    // cleared first.
    std::array<double, 2> c[4];
    for (int i = 0; i < 4; ++i) {
        const auto& k = f.terms[i];
        c[i] = {x + k[0] + k[1], y - k[2] + k[3]};
    }
    Box b{c[0][0], c[0][1], c[0][0], c[0][1]};
    for (int i = 1; i < 4; ++i) {
        b.left = std::min(b.left, c[i][0]);
        b.right = std::max(b.right, c[i][0]);
        b.top = std::min(b.top, c[i][1]);
        b.bottom = std::max(b.bottom, c[i][1]);
    }
    return Shape{false, f.axis_aligned, {c[0], c[1], c[2], c[3]}, b};
}

Shape make_shape(const MaskRect& mask, double xorigin, double yorigin, double x, double y,
                 double xscale, double yscale, double angle_deg) {
    return place_shape(shape_frame(mask, xorigin, yorigin, xscale, yscale, angle_deg), x, y);
}

bool box_overlaps(const Box& a, const Box& b) {
    return spans_overlap(a.left, a.right, b.left, b.right) &&
           spans_overlap(a.top, a.bottom, b.top, b.bottom);
}

double box_distance(const Box& a, const Box& b) {
    const double gap_x = std::max({0.0, a.left - b.right, b.left - a.right});
    const double gap_y = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
    return math::hypot(gap_x, gap_y);
}

bool shapes_overlap(const Shape& a, const Shape& b) {
    if (a.empty || b.empty) return false;
    // Bounds that do not overlap rule out the turned case as well.
    if (!box_overlaps(a.bounds, b.bounds)) return false;
    if (a.axis_aligned && b.axis_aligned) return true;
    return !separated_on_some_axis(a, b);
}

bool shape_contains(const Shape& s, double px, double py) {
    if (s.empty) return false;
    if (s.axis_aligned)
        return real_ge(px, s.bounds.left) && real_lt(px, s.bounds.right) &&
               real_ge(py, s.bounds.top) && real_lt(py, s.bounds.bottom);
    // In the shape's own frame: along corner 0 -> 1 and corner 0 -> 3, measured in pixels.
    const Vec& o = s.corner[0];
    const Vec along = unit_edge(o, s.corner[1]), down = unit_edge(o, s.corner[3]);
    const Vec d = {px - o[0], py - o[1]};
    const double u = dot(d, along), v = dot(d, down);
    const double width = dot(Vec{s.corner[1][0] - o[0], s.corner[1][1] - o[1]}, along);
    const double height = dot(Vec{s.corner[3][0] - o[0], s.corner[3][1] - o[1]}, down);
    return real_ge(u, 0) && real_lt(u, width) && real_ge(v, 0) && real_lt(v, height);
}

}  // namespace ritmo
