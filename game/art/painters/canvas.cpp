/*
 * Turns shape calls into blended pixels in one RGBA buffer, whose size is fixed when the canvas is
 * made. A shape method describes itself as a distance function, a paint function and a bounding
 * box, and hands them to fill, directly or through a more general shape. fill clips the box to the
 * canvas, works out how much of a pixel is covered and passes that to blend, which mixes the paint
 * into the stored bytes. Calls build up in order, later shapes over earlier ones, while clear
 * replaces what is there. The colour helpers at the top are independent of the buffer.
 */
#include "game/art/painters/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/portable_math.h"

namespace ritmo::paint {

// The hue wraps, so -0.25 means 0.75, while saturation and value are clamped. The wheel is cut
// into six sectors: i picks the sector and f is the position within it, with p the lowest channel,
// q a falling one and t a rising one. For hue 29/360, s 0.75 and v 0.95, i is 0 and f about 0.483,
// which gives 242, 148, 61.
Rgba hsv(double h, double s, double v, int a) {
    h = h - std::floor(h);
    s = std::clamp(s, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const double i = std::floor(h * 6), f = h * 6 - i;
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    double r = v, g = t, b = p;
    switch (static_cast<int>(i) % 6) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
    }
    return rgba(static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
                static_cast<int>(std::lround(b * 255)), a);
}

Rgba shade(Rgba c, double t) {
    // k is capped at 1, so a large |t| stops at pure white or black. With t = -0.55 a channel of
    // 200 becomes 200 - 200 * 0.55 = 90; t = 0 changes nothing.
    const double target = t > 0 ? 255 : 0, k = std::min(1.0, std::fabs(t));
    auto mix = [&](std::uint8_t v) { return static_cast<int>(std::lround(v + (target - v) * k)); };
    return rgba(mix(c.r), mix(c.g), mix(c.b), c.a);
}

Rgba with_alpha(Rgba c, int a) { return rgba(c.r, c.g, c.b, a); }

// The sizes are declared before the buffer, so they are already clamped when it is allocated; a
// negative size gives an empty canvas. Widening to size_t first keeps the product out of int
// arithmetic.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Rgba Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Rgba{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

// Overwrites colour and alpha without blending, so a translucent colour is stored with its own
// alpha whatever was drawn before.
void Canvas::clear(Rgba c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
    }
}

// Does no bounds check: put tests the position and fill clips its loops before coming here. White
// at coverage 0.5 over an empty pixel stays 255 white with alpha 128, because the empty pixel's
// colour has no weight; over opaque black it gives grey 128 with alpha 255.
void Canvas::blend(int x, int y, Rgba c, double coverage) {
    const double a = coverage * c.a / 255.0;
    if (a <= 0) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Straight (not premultiplied) alpha, laid over: the result's alpha grows, and its
    // colour is the weighted mean of the two.
    const double da = p[3] / 255.0;
    const double out_a = a + da * (1 - a);
    if (out_a <= 0) return;
    auto channel = [&](std::uint8_t dst, std::uint8_t src) {
        return static_cast<std::uint8_t>(std::lround((src * a + dst * da * (1 - a)) / out_a));
    };
    p[0] = channel(p[0], c.r);
    p[1] = channel(p[1], c.g);
    p[2] = channel(p[2], c.b);
    p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255));
}

void Canvas::put(int x, int y, Rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    blend(x, y, c, std::clamp(coverage, 0.0, 1.0));
}

void Canvas::fill(double x0, double y0, double x1, double y1, const Distance& distance, const Paint& colour) {
    // The box is widened by a pixel on each side so the soft edge is not cut off, and min and max
    // accept corners in either order.
    const int ix0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - 1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - 1)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(std::max(x0, x1) + 1)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(std::max(y0, y1) + 1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Coverage falls from 1 to 0 over one pixel centred on the edge. With a left edge at x
            // = 10.3, the centre of pixel 10 lies 0.2 inside and gets 0.7.
            const double coverage = std::clamp(0.5 - distance(px, py), 0.0, 1.0);
            if (coverage > 0) blend(x, y, colour(px, py), coverage);
        }
    }
}

namespace {

Canvas::Paint plain(Rgba c) {
    return [c](double, double) { return c; };
}

double box_distance(double px, double py, double x0, double y0, double x1, double y1, double radius) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double hx = std::fabs(x1 - x0) / 2, hy = std::fabs(y1 - y0) / 2;
    // A radius over half the shorter side is cut to it, so a 100 by 40 box asked for 28 gets 20
    // and its short ends become half circles.
    radius = std::clamp(radius, 0.0, std::min(hx, hy));
    const double qx = std::fabs(px - cx) - hx + radius, qy = std::fabs(py - cy) - hy + radius;
    const double outside = math::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double ellipse_distance(double px, double py, double cx, double cy, double rx, double ry) {
    // The floor on the radii avoids a division by zero for a flat ellipse.
    rx = std::max(rx, 0.01), ry = std::max(ry, 0.01);
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    const double k = math::hypot(dx, dy);
    // Exact on the axes and close enough between them for an edge a pixel wide.
    return (k - 1) * std::min(rx, ry);
}

}  // namespace

void Canvas::rect(double x0, double y0, double x1, double y1, Rgba c) { round_rect(x0, y0, x1, y1, 0, c); }

void Canvas::round_rect(double x0, double y0, double x1, double y1, double radius, Rgba c) {
    fill(x0, y0, x1, y1, [=](double x, double y) { return box_distance(x, y, x0, y0, x1, y1, radius); }, plain(c));
}

void Canvas::round_rect_gradient(double x0, double y0, double x1, double y1, double radius, Rgba top, Rgba bottom) {
    // The gradient is measured down from y0, so y0 must be the upper edge; the minimum height of 1
    // keeps the division valid.
    const double h = std::max(1.0, y1 - y0);
    fill(x0, y0, x1, y1, [=](double x, double y) { return box_distance(x, y, x0, y0, x1, y1, radius); },
         [=](double, double y) {
             const double t = std::clamp((y - y0) / h, 0.0, 1.0);
             auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
             return rgba(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a));
         });
}

void Canvas::circle(double cx, double cy, double r, Rgba c) { ellipse(cx, cy, r, r, c); }

void Canvas::circle_gradient(double cx, double cy, double r, Rgba centre, Rgba edge) {
    fill(cx - r, cy - r, cx + r, cy + r, [=](double x, double y) { return math::hypot(x - cx, y - cy) - r; },
         [=](double x, double y) {
             const double t = std::clamp(math::hypot(x - cx, y - cy) / std::max(r, 0.01), 0.0, 1.0);
             auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
             return rgba(mix(centre.r, edge.r), mix(centre.g, edge.g), mix(centre.b, edge.b), mix(centre.a, edge.a));
         });
}

void Canvas::ring(double cx, double cy, double r, double thickness, Rgba c) {
    ellipse_ring(cx, cy, r, r, thickness, c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    fill(cx - rx, cy - ry, cx + rx, cy + ry, [=](double x, double y) { return ellipse_distance(x, y, cx, cy, rx, ry); },
         plain(c));
}

void Canvas::ellipse_ring(double cx, double cy, double rx, double ry, double thickness, Rgba c) {
    // The band straddles the outline, half the thickness on either side, so the box grows by half
    // as well.
    const double half = thickness / 2;
    fill(cx - rx - half, cy - ry - half, cx + rx + half, cy + ry + half,
         [=](double x, double y) { return std::fabs(ellipse_distance(x, y, cx, cy, rx, ry)) - half; }, plain(c));
}

void Canvas::star(double cx, double cy, double r, double inner, Rgba c) {
    auto at = [&](double radius, double fifth) {
        // Angles count in fifths of a turn from straight up, as y grows downwards: whole numbers
        // are points, halves are the hollows between them.
        const double a = -pi / 2 + fifth * 2 * pi / 5;
        return Point{cx + radius * std::cos(a), cy + radius * std::sin(a)};
    };
    std::vector<Point> middle;
    for (int i = 0; i < 5; ++i) middle.push_back(at(r * inner, i + 0.5));
    polygon(middle, c);
    for (int i = 0; i < 5; ++i) polygon({at(r * inner, i - 0.5), at(r, i), at(r * inner, i + 0.5)}, c);
}

void Canvas::polygon(const std::vector<Point>& points, Rgba c) {
    if (points.size() < 3) return;
    double area = 0;
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        // Sums to twice the signed area. Its sign tells the turning order, and turn uses it to
        // make distances negative inside for both orders; points on one line sum to zero and draw
        // nothing.
        area += a.x * b.y - b.x * a.y;
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
    }
    if (area == 0) return;
    const double turn = area > 0 ? 1 : -1;
    // Inside a convex polygon is inside every edge's half-plane; the largest signed
    // distance to an edge line is the distance that matters near the edges.
    fill(x0, y0, x1, y1,
         [points, turn](double x, double y) {
             double d = -1e9;
             for (std::size_t i = 0; i < points.size(); ++i) {
                 const Point& a = points[i];
                 const Point& b = points[(i + 1) % points.size()];
                 const double ex = b.x - a.x, ey = b.y - a.y;
                 const double len = math::hypot(ex, ey);
                 // A repeated point makes an edge without direction, which would divide by zero.
                 if (len == 0) continue;
                 d = std::max(d, turn * ((x - a.x) * ey - (y - a.y) * ex) / len);
             }
             return d;
         },
         plain(c));
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    const double half = width / 2;
    fill(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
         [=](double x, double y) {
             const double ex = x1 - x0, ey = y1 - y0;
             const double len2 = ex * ex + ey * ey;
             // t is the nearest place along the segment, clamped to its ends, which rounds the
             // caps; equal end points give a dot.
             const double t = len2 > 0 ? std::clamp(((x - x0) * ex + (y - y0) * ey) / len2, 0.0, 1.0) : 0.0;
             return math::hypot(x - (x0 + t * ex), y - (y0 + t * ey)) - half;
         },
         plain(c));
}

}  // namespace ritmo::paint
