// The beat mini game's pictures: the player in its two modes with its lives shown as
// pips, the joystick, the action button, the completion veil, the death burst and the
// opening cover. The hazards are the shared looks in white (sprites.def).
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba outline = rgba(12, 12, 20);
const Rgba white = rgba(255, 255, 255);

// Frames 0 to 4 hold 5 to 1 lives, one pip each; frame 5 (the hit flash) is white.
int lives_of_frame(int frame) { return std::clamp(5 - frame, 0, 5); }

void lives_pips(Frame& f, double cy, Rgba pip) {
    const int lives = lives_of_frame(f.frame);
    const double r = f.w * 0.045, gap = f.w * 0.13;
    const double x0 = f.w / 2 - gap * 2;
    for (int i = 0; i < 5; ++i) {
        const Rgba c = i < lives ? pip : with_alpha(outline, 120);
        f.c.circle(x0 + gap * i, cy, r, c);
    }
}

void body(Frame& f, Rgba top, Rgba bottom) {
    const double m = f.w * 0.08;
    f.c.round_rect(m, m, f.w - m, f.h - m, f.w * 0.18, outline);
    if (f.frame == 5) {
        f.c.round_rect(m + 3, m + 3, f.w - m - 3, f.h - m - 3, f.w * 0.15, white);
        return;
    }
    f.c.round_rect_gradient(m + 3, m + 3, f.w - m - 3, f.h - m - 3, f.w * 0.15, top, bottom);
}

}  // namespace

void beat_player(Frame& f) {
    body(f, rgba(120, 220, 255), rgba(20, 110, 210));
    if (f.frame == 5) return;
    // An arrow to the right: the image angle turns it along the motion.
    const double cx = f.w / 2, cy = f.h * 0.42;
    f.c.polygon({{cx + f.w * 0.2, cy}, {cx - f.w * 0.12, cy - f.h * 0.16}, {cx - f.w * 0.12, cy + f.h * 0.16}},
                with_alpha(white, 230));
    lives_pips(f, f.h * 0.74, rgba(255, 240, 120));
}

void beat_cube(Frame& f) {
    body(f, rgba(255, 230, 110), rgba(230, 140, 20));
    if (f.frame == 5) return;
    const double ey = f.h * 0.38;
    f.c.rect(f.w * 0.28, ey - f.h * 0.07, f.w * 0.4, ey + f.h * 0.07, outline);
    f.c.rect(f.w * 0.6, ey - f.h * 0.07, f.w * 0.72, ey + f.h * 0.07, outline);
    lives_pips(f, f.h * 0.72, rgba(40, 40, 60));
}

void beat_joystick(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.46;
    f.c.circle(cx, cy, r, rgba(255, 255, 255, 60));
    f.c.ring(cx, cy, r, 5, rgba(255, 255, 255, 170));
    const double kx = f.frame == 1 ? cx + r * 0.45 : cx;
    f.c.circle(kx, cy, r * 0.36, rgba(255, 255, 255, 200));
    f.c.ring(kx, cy, r * 0.36, 3, outline);
}

void beat_button(Frame& f) { f.c.clear(rgba(255, 255, 255, 160)); }

void beat_overlay(Frame& f) { f.c.clear(rgba(14, 6, 30, 200)); }

void beat_death(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.48;
    f.c.star(cx, cy, r, 0.4, rgba(0, 255, 255, 220));
    f.c.circle(cx, cy, r * 0.25, white);
}

void beat_cover(Frame& f) { f.c.clear(rgba(0, 0, 0)); }

}  // namespace ritmo::paint
