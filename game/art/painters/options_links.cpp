// The options screen's panel and toggles, and the link buttons' round plates. A toggle's
// strip paints a switch into the two frames its setting chooses: lit and to the right
// when the thing it names is on, grey and to the left when it is off. Its words are drawn
// by the kind over the left of the plate, in the chosen language.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/art/painters/lettering.h"
#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

enum class Switch { none, on, off };

// The plate of one toggle: its own hue, so the seven read apart at a glance, and the
// switch at its right end (frames other than the toggle's two have none).
void toggle_plate(Frame& f, double hue, Switch state) {
    const double r = f.h * 0.3;
    const Rgba base = hsv(hue, 0.55, state == Switch::off ? 0.45 : 0.8);
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(6, 6, f.w - 6, f.h - 6, r - 5, shade(base, 0.2), shade(base, -0.45));
    f.c.round_rect(12, 10, f.w - 12, f.h * 0.38, r * 0.6, with_alpha(rgba(255, 255, 255), 36));
    if (state == Switch::none) return;
    const double cy = f.h / 2, track_r = f.h * 0.2;
    const double x0 = f.w - f.h * 1.15, x1 = f.w - f.h * 0.35;
    const bool on = state == Switch::on;
    f.c.round_rect(x0 - track_r, cy - track_r, x1 + track_r, cy + track_r, track_r, rgba(12, 12, 20));
    f.c.round_rect(x0 - track_r + 3, cy - track_r + 3, x1 + track_r - 3, cy + track_r - 3, track_r - 3,
                   on ? rgba(70, 210, 100) : rgba(90, 90, 100));
    const double knob_x = on ? x1 : x0;
    f.c.circle(knob_x, cy, track_r * 1.25, rgba(12, 12, 20));
    f.c.circle_gradient(knob_x, cy, track_r * 1.1, rgba(255, 255, 255), on ? rgba(200, 240, 210) : rgba(170, 170, 180));
}

// What a toggle sets, as a sign at the plate's left end: drawn about (cx, cy) within r.
using Emblem = void (*)(Canvas& c, double cx, double cy, double r, Rgba ink);

void toggle(Frame& f, double hue, int on_frame, int off_frame, Emblem emblem) {
    const Switch state = f.frame == on_frame ? Switch::on : f.frame == off_frame ? Switch::off : Switch::none;
    toggle_plate(f, hue, state);
    if (state == Switch::none) return;
    const double cx = f.h * 0.45, cy = f.h / 2, r = f.h * 0.28;
    f.c.circle(cx, cy, r * 1.25, with_alpha(rgba(12, 12, 20), 110));
    emblem(f.c, cx, cy, r, state == Switch::on ? rgba(255, 255, 255) : rgba(150, 150, 160));
}

void ring_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    c.ring(cx, cy, r * 0.75, r * 0.18, ink);
    for (int i = 0; i < 3; ++i) c.circle(cx - r * (0.3 + 0.35 * i), cy + r * 0.1 * i, r * (0.16 - 0.04 * i), ink);
}

void tree_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    c.polygon({{cx, cy - r}, {cx + r * 0.7, cy + r * 0.45}, {cx - r * 0.7, cy + r * 0.45}}, ink);
    c.rect(cx - r * 0.15, cy + r * 0.45, cx + r * 0.15, cy + r * 0.9, ink);
}

void sparkle_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    for (auto [dx, dy, s] : {std::array<double, 3>{-0.35, -0.3, 0.55}, {0.4, 0.05, 0.4}, {-0.15, 0.5, 0.3}}) {
        const double x = cx + dx * r, y = cy + dy * r, k = s * r;
        c.polygon({{x, y - k}, {x + k * 0.3, y}, {x, y + k}, {x - k * 0.3, y}}, ink);
        c.polygon({{x - k, y}, {x, y - k * 0.3}, {x + k, y}, {x, y + k * 0.3}}, ink);
    }
}

void grid_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double x = cx - r * 0.8 + i * r * 0.9, y = cy - r * 0.8 + j * r * 0.9;
            c.rect(x, y, x + r * 0.7, y + r * 0.7, ink);
        }
}

void beams_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    for (int i = -1; i <= 1; ++i) c.line(cx - r * 0.9, cy + r * (0.6 + 0.3 * i), cx + r * 0.9, cy - r * (0.6 - 0.3 * i), r * 0.16, ink);
}

void speaker_emblem(Canvas& c, double cx, double cy, double r, Rgba ink) {
    c.rect(cx - r * 0.9, cy - r * 0.3, cx - r * 0.45, cy + r * 0.3, ink);
    c.polygon({{cx - r * 0.5, cy - r * 0.3}, {cx + r * 0.1, cy - r * 0.85}, {cx + r * 0.1, cy + r * 0.85},
               {cx - r * 0.5, cy + r * 0.3}},
              ink);
    c.line(cx + r * 0.4, cy - r * 0.35, cx + r * 0.4, cy + r * 0.35, r * 0.14, ink);
    c.line(cx + r * 0.7, cy - r * 0.6, cx + r * 0.7, cy + r * 0.6, r * 0.14, ink);
}

// A round plate in the given colour, for a link's sign to sit on.
void link_plate(Frame& f, Rgba colour) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    f.c.circle(cx, cy, r, rgba(12, 12, 20));
    f.c.circle_gradient(cx, cy - r * 0.1, r * 0.9, shade(colour, 0.35), shade(colour, -0.3));
    f.c.ellipse(cx, cy - r * 0.45, r * 0.55, r * 0.22, with_alpha(rgba(255, 255, 255), 50));
}

}  // namespace

void options_panel(Frame& f) {
    const double r = f.h * 0.06;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(110, 190, 255));
    f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, r * 0.9, rgba(34, 44, 78), rgba(14, 18, 34));
    // Faint rows behind the toggles, so the panel reads as one board.
    for (int i = 0; i < 4; ++i) {
        const double y = f.h * (0.06 + 0.235 * i);
        f.c.round_rect(f.w * 0.03, y, f.w * 0.97, y + f.h * 0.19, r * 0.7, with_alpha(rgba(255, 255, 255), 14));
    }
}

void toggle_effects(Frame& f) { toggle(f, 0.12, 0, 1, ring_emblem); }
void toggle_decorations(Frame& f) { toggle(f, 0.30, 2, 3, tree_emblem); }
void toggle_particles(Frame& f) { toggle(f, 0.50, 4, 5, sparkle_emblem); }
void toggle_low_detail(Frame& f) { toggle(f, 0.62, 7, 6, grid_emblem); }
void toggle_lasers(Frame& f) { toggle(f, 0.83, 6, 7, beams_emblem); }
void toggle_sound(Frame& f) { toggle(f, 0.02, 8, 9, speaker_emblem); }

void toggle_frame_rate(Frame& f) {
    const bool sixty = f.frame == 10, thirty = f.frame == 11;
    toggle_plate(f, 0.72, Switch::none);
    if (!sixty && !thirty) return;
    // Both rates are a choice, not an on and an off: the number stands in the switch.
    const double cx = f.w - f.h * 0.75, cy = f.h / 2;
    f.c.round_rect(cx - f.h * 0.55, cy - f.h * 0.32, cx + f.h * 0.55, cy + f.h * 0.32, f.h * 0.2, rgba(12, 12, 20));
    f.c.round_rect(cx - f.h * 0.5, cy - f.h * 0.27, cx + f.h * 0.5, cy + f.h * 0.27, f.h * 0.16,
                   sixty ? rgba(70, 210, 100) : rgba(240, 170, 50));
    lettering(f.c, sixty ? "60" : "30", cx, cy, f.h * 0.42, f.h * 0.9, rgba(255, 255, 255), Face::bold, 2);
    // A dial at the left end, its needle further round at the faster rate.
    const double ex = f.h * 0.45, r = f.h * 0.28, a = sixty ? pi * 0.25 : pi * 0.75;
    f.c.circle(ex, cy, r * 1.25, with_alpha(rgba(12, 12, 20), 110));
    f.c.ring(ex, cy, r * 0.85, r * 0.16, rgba(255, 255, 255));
    f.c.line(ex, cy, ex + r * 0.65 * std::cos(a), cy - r * 0.65 * std::sin(a), r * 0.16, rgba(255, 255, 255));
    f.c.circle(ex, cy, r * 0.18, rgba(255, 255, 255));
}

void link_heart(Frame& f) {
    link_plate(f, rgba(230, 80, 120));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.16;
    f.c.circle(cx - r, cy - r * 0.4, r * 1.05, rgba(255, 255, 255));
    f.c.circle(cx + r, cy - r * 0.4, r * 1.05, rgba(255, 255, 255));
    f.c.polygon({{cx - r * 2.0, cy - r * 0.1}, {cx + r * 2.0, cy - r * 0.1}, {cx, cy + r * 2.1}}, rgba(255, 255, 255));
}

void link_star(Frame& f) {
    link_plate(f, rgba(230, 160, 40));
    const double r = std::min(f.w, f.h) * 0.3;
    f.c.star(f.w / 2, f.h / 2 + r * 0.08, r, 0.42, rgba(255, 250, 225));
}

void link_play(Frame& f) {
    link_plate(f, rgba(220, 50, 50));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.24;
    f.c.polygon({{cx - r * 0.7, cy - r}, {cx + r, cy}, {cx - r * 0.7, cy + r}}, rgba(255, 255, 255));
}

void link_bag(Frame& f) {
    link_plate(f, rgba(60, 170, 110));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.22;
    f.c.ring(cx, cy - r * 0.55, r * 0.55, r * 0.18, rgba(255, 255, 255));
    f.c.round_rect(cx - r, cy - r * 0.45, cx + r, cy + r * 1.1, r * 0.2, rgba(255, 255, 255));
}

void link_chat(Frame& f) {
    link_plate(f, rgba(100, 110, 230));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.24;
    f.c.ellipse(cx, cy - r * 0.15, r * 1.2, r * 0.85, rgba(255, 255, 255));
    f.c.polygon({{cx - r * 0.6, cy + r * 0.4}, {cx - r * 0.1, cy + r * 0.55}, {cx - r * 0.8, cy + r * 1.1}},
                rgba(255, 255, 255));
    for (int i = -1; i <= 1; ++i) f.c.circle(cx + i * r * 0.55, cy - r * 0.15, r * 0.16, rgba(100, 110, 230));
}

void link_note(Frame& f) {
    link_plate(f, rgba(50, 160, 230));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.26;
    f.c.round_rect(cx - r, cy - r * 0.8, cx + r, cy + r * 0.8, r * 0.25, rgba(255, 255, 255));
    for (int i = 0; i < 3; ++i) {
        const double y = cy - r * 0.4 + i * r * 0.4;
        f.c.line(cx - r * 0.65, y, cx + r * (i == 2 ? 0.2 : 0.65), y, r * 0.14, rgba(50, 160, 230));
    }
}

void link_people(Frame& f) {
    link_plate(f, rgba(60, 90, 200));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.12;
    for (double dx : {-1.2, 1.2}) {
        f.c.circle(cx + dx * r, cy - r * 0.9, r * 0.8, rgba(255, 255, 255));
        f.c.ellipse(cx + dx * r, cy + r * 1.1, r * 1.25, r * 0.95, rgba(255, 255, 255));
    }
}

void link_globe(Frame& f) {
    link_plate(f, rgba(40, 150, 200));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.28;
    const Rgba white = rgba(255, 255, 255);
    f.c.ring(cx, cy, r, r * 0.12, white);
    f.c.ellipse_ring(cx, cy, r * 0.45, r, r * 0.1, white);
    f.c.line(cx - r, cy, cx + r, cy, r * 0.1, white);
    f.c.line(cx, cy - r, cx, cy + r, r * 0.1, white);
}

}  // namespace ritmo::paint
