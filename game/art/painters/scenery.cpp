// The scenery's pictures: soft, translucent lights that stand behind the course and never
// read as something to meet (no outline, no spikes, no solid fill). The three lasers paint
// frame f in the theme colour of index f + 3, from red to violet blue, so that the theme
// picks a frame; the other pictures are pale and take no colour from the theme.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"
#include "game/visuals/theme_colours.h"

namespace ritmo::paint {

namespace {

// A light laid over the canvas: full at the centre and gone at radius r.
void soft_light(Canvas& c, double cx, double cy, double r, Rgba colour, int alpha) {
    c.circle_gradient(cx, cy, r, with_alpha(colour, alpha), with_alpha(colour, 0));
}

// A ray of light from the centre outward, at `angle` radians, fading towards its tip.
void soft_ray(Canvas& c, double cx, double cy, double length, double width, double angle, Rgba colour, int alpha) {
    const double dx = std::cos(angle), dy = -std::sin(angle);
    c.fill(cx - length, cy - length, cx + length, cy + length,
           [=](double x, double y) {
               const double along = (x - cx) * dx + (y - cy) * dy, across = std::fabs((x - cx) * -dy + (y - cy) * dx);
               const double half = width / 2 * (1 - std::clamp(along / length, 0.0, 1.0) * 0.7);
               return std::max({across - half, -along, along - length});
           },
           [=](double x, double y) {
               const double along = (x - cx) * dx + (y - cy) * dy;
               const double t = std::clamp(along / length, 0.0, 1.0);
               return with_alpha(colour, static_cast<int>(alpha * (1 - t)));
           });
}

// A long beam across the canvas at height cy: white at its core, its colour towards its
// edges, fading out at its sides and towards both ends.
void beam(Canvas& c, double cy, double thickness, Rgba colour) {
    const double w = c.width(), half = thickness / 2;
    c.fill(0, cy - half, w, cy + half, [=](double, double y) { return std::fabs(y - cy) - half; },
           [=](double x, double y) {
               const double across = std::clamp(std::fabs(y - cy) / half, 0.0, 1.0);
               const double along = std::clamp(std::fabs(x - w / 2) / (w / 2), 0.0, 1.0);
               const double core = std::max(0.0, 1 - across * 3);
               const double ends = std::clamp((1 - along) * 5, 0.0, 1.0);
               const Rgba lit = shade(colour, core * 0.85);
               return with_alpha(lit, static_cast<int>(255 * std::pow(1 - across, 1.6) * ends));
           });
}

// The laser's colour in frame f: theme index f + 3.
Rgba laser_colour(int frame) {
    const Colour c = theme_colour(frame + 3).value_or(make_colour_rgb(255, 255, 255));
    return rgba(colour_red(c), colour_green(c), colour_blue(c));
}

const Rgba pale_gold = rgba(255, 236, 170), pale_blue = rgba(170, 215, 255), pale_violet = rgba(210, 180, 255),
           pale_teal = rgba(160, 245, 230), pale_rose = rgba(255, 190, 220);

}  // namespace

void quillon_glow(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    soft_light(f.c, cx, cy, r, pale_blue, 120);
    // Four soft rays, uneven, so that the glow is seen to turn.
    for (int k = 0; k < 4; ++k)
        soft_ray(f.c, cx, cy, r * (k % 2 == 0 ? 0.98 : 0.7), r * 0.22, k * pi / 2 + 0.3, rgba(235, 245, 255), 110);
    soft_light(f.c, cx, cy, r * 0.35, rgba(255, 255, 255), 150);
}

void deco_wheel(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    soft_light(f.c, cx, cy, r * 0.9, pale_violet, 60);
    f.c.ring(cx, cy, r * 0.72, r * 0.05, with_alpha(pale_violet, 110));
    for (int k = 0; k < 8; ++k) soft_ray(f.c, cx, cy, r * 0.95, r * 0.14, k * pi / 4, pale_violet, 120);
    f.c.star(cx, cy, r * 0.32, 0.5, with_alpha(rgba(245, 235, 255), 170));
}

void deco_ornament(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, rx = f.w / 2 * 0.9, ry = f.h / 2 * 0.9, t = std::min(f.w, f.h) * 0.035;
    const Rgba ink = with_alpha(pale_teal, 120);
    for (const double s : {1.0, 0.62}) {
        const Point top{cx, cy - ry * s}, right{cx + rx * s, cy}, bottom{cx, cy + ry * s}, left{cx - rx * s, cy};
        f.c.line(top.x, top.y, right.x, right.y, t, ink);
        f.c.line(right.x, right.y, bottom.x, bottom.y, t, ink);
        f.c.line(bottom.x, bottom.y, left.x, left.y, t, ink);
        f.c.line(left.x, left.y, top.x, top.y, t, ink);
    }
    for (const Point p : {Point{cx, cy - ry}, Point{cx + rx, cy}, Point{cx, cy + ry}, Point{cx - rx, cy}})
        f.c.circle(p.x, p.y, t * 1.6, with_alpha(pale_teal, 170));
    soft_light(f.c, cx, cy, std::min(rx, ry) * 0.45, pale_teal, 110);
}

void pulse_light(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    soft_light(f.c, cx, cy, r, pale_gold, 110);
    f.c.ring(cx, cy, r * 0.62, r * 0.04, with_alpha(pale_gold, 120));
    soft_light(f.c, cx, cy, r * 0.4, rgba(255, 250, 230), 200);
}

// A four-pointed spark with a smaller one up to its right: a mirrored one has it up to
// its left.
void pulse_spark(Frame& f) {
    const double cx = f.w * 0.45, cy = f.h * 0.55, r = std::min(f.w, f.h) * 0.42;
    soft_light(f.c, cx, cy, r, pale_rose, 70);
    for (int k = 0; k < 4; ++k) soft_ray(f.c, cx, cy, r, r * 0.2, k * pi / 2, rgba(255, 230, 240), 190);
    const double sx = f.w * 0.8, sy = f.h * 0.2, sr = r * 0.35;
    for (int k = 0; k < 4; ++k) soft_ray(f.c, sx, sy, sr, sr * 0.3, k * pi / 2 + pi / 4, rgba(255, 230, 240), 170);
}

void laser_beam(Frame& f) { beam(f.c, f.h / 2, f.h, laser_colour(f.frame)); }

void laser_twin(Frame& f) {
    const Rgba colour = laser_colour(f.frame);
    beam(f.c, f.h * 0.25, f.h * 0.45, colour);
    beam(f.c, f.h * 0.75, f.h * 0.45, colour);
}

void laser_long(Frame& f) {
    const Rgba colour = laser_colour(f.frame);
    beam(f.c, f.h / 2, f.h, shade(colour, -0.3));
    beam(f.c, f.h / 2, f.h * 0.4, colour);
}

void rtx_ring(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    for (int k = 0; k < 12; ++k) {
        const double a = k * pi / 6;
        soft_light(f.c, cx + std::cos(a) * r * 0.75, cy - std::sin(a) * r * 0.75, r * (k % 3 == 0 ? 0.2 : 0.12),
                   pale_blue, 190);
    }
    f.c.ring(cx, cy, r * 0.75, r * 0.02, with_alpha(pale_blue, 80));
}

void rtx_halo(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    soft_light(f.c, cx, cy, r, pale_violet, 50);
    // Three arms curling the same way, so that the turn shows.
    for (int arm = 0; arm < 3; ++arm)
        for (int k = 0; k < 14; ++k) {
            const double t = k / 13.0, a = arm * 2 * pi / 3 + t * 2.2;
            soft_light(f.c, cx + std::cos(a) * r * (0.15 + 0.75 * t), cy - std::sin(a) * r * (0.15 + 0.75 * t),
                       r * (0.12 - 0.06 * t), rgba(230, 215, 255), static_cast<int>(200 - 120 * t));
        }
    soft_light(f.c, cx, cy, r * 0.25, rgba(255, 255, 255), 160);
}

void rtx_burst(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    soft_light(f.c, cx, cy, r * 0.8, pale_gold, 60);
    for (int k = 0; k < 16; ++k)
        soft_ray(f.c, cx, cy, r * (k % 2 == 0 ? 0.98 : 0.6), r * 0.08, k * pi / 8, pale_gold, 150);
    soft_light(f.c, cx, cy, r * 0.3, rgba(255, 250, 235), 190);
}

void laser_trigger(Frame& f) {
    const double t = std::max(2.0, std::min(f.w, f.h) / 12);
    f.c.round_rect(0, 0, f.w, f.h, t * 2, with_alpha(rgba(255, 90, 90), 90));
    f.c.line(f.w * 0.15, f.h * 0.85, f.w * 0.85, f.h * 0.15, t * 1.5, rgba(255, 240, 240));
    f.c.line(f.w * 0.15, f.h * 0.55, f.w * 0.55, f.h * 0.15, t, with_alpha(rgba(255, 240, 240), 160));
}

}  // namespace ritmo::paint
