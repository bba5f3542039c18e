// The painters of a level's life: the coins and the key, the checkpoint and the save
// point, the pause screen's button, overlay and buttons, and the touch buttons' picture.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba outline = rgba(16, 16, 24);
const Rgba white = rgba(255, 255, 255);

// A coin seen turning: its width follows the turn, frame by frame round a whole turn.
void turning_coin(Frame& f, Rgba face, Rgba rim) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.4;
    const double turn = f.frames > 1 ? 2 * pi * f.frame / f.frames : 0;
    const double rx = std::max(r * 0.15, r * std::abs(std::cos(turn)));
    f.c.ellipse(cx, cy, rx + 2, r + 2, outline);
    f.c.ellipse(cx, cy, rx, r, rim);
    f.c.ellipse(cx, cy, rx * 0.72, r * 0.72, face);
    f.c.ellipse(cx - rx * 0.2, cy - r * 0.3, rx * 0.18, r * 0.12, with_alpha(white, 170));
}

// A round button with a dark rim and a light face, for the pause screen's icons.
void button_base(Frame& f, Rgba face) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.46;
    f.c.circle(cx, cy, r, outline);
    f.c.circle_gradient(cx, cy, r * 0.9, shade(face, 0.35), shade(face, -0.25));
}

}  // namespace

void coin_silver(Frame& f) { turning_coin(f, rgba(214, 220, 232), rgba(150, 158, 176)); }
void coin_gold(Frame& f) { turning_coin(f, rgba(255, 214, 64), rgba(206, 150, 20)); }

void key_picture(Frame& f) {
    const double s = std::min(f.w, f.h);
    const Rgba gold = rgba(250, 200, 40);
    f.c.ring(f.w * 0.32, f.h * 0.5, s * 0.16, s * 0.08, gold);
    f.c.rect(f.w * 0.44, f.h * 0.46, f.w * 0.88, f.h * 0.54, gold);
    f.c.rect(f.w * 0.72, f.h * 0.54, f.w * 0.78, f.h * 0.68, gold);
    f.c.rect(f.w * 0.82, f.h * 0.54, f.w * 0.88, f.h * 0.64, gold);
}

void pickup_picture(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.3;
    f.c.polygon({{cx, cy - r - 2}, {cx + r + 2, cy}, {cx, cy + r + 2}, {cx - r - 2, cy}}, outline);
    f.c.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, rgba(120, 230, 255));
}

// A pole with a green pennant: the practice checkpoint, standing in its two cells.
void checkpoint_picture(Frame& f) {
    f.c.rect(f.w * 0.42, f.h * 0.1, f.w * 0.52, f.h, outline);
    f.c.polygon({{f.w * 0.52, f.h * 0.1}, {f.w * 0.95, f.h * 0.22}, {f.w * 0.52, f.h * 0.34}}, rgba(60, 220, 110));
}

// A glowing orb on a stand: the save point.
void save_point_picture(Frame& f) {
    f.c.rect(f.w * 0.3, f.h * 0.85, f.w * 0.7, f.h, outline);
    f.c.circle_gradient(f.w / 2, f.h * 0.55, f.w * 0.4, rgba(255, 250, 200), rgba(250, 190, 30, 200));
    f.c.ring(f.w / 2, f.h * 0.55, f.w * 0.4, 3, outline);
}

void pause_icon(Frame& f) {
    button_base(f, rgba(90, 110, 140));
    f.c.rect(f.w * 0.34, f.h * 0.3, f.w * 0.45, f.h * 0.7, white);
    f.c.rect(f.w * 0.55, f.h * 0.3, f.w * 0.66, f.h * 0.7, white);
}

void play_icon(Frame& f) {
    button_base(f, rgba(60, 190, 90));
    f.c.polygon({{f.w * 0.38, f.h * 0.28}, {f.w * 0.74, f.h * 0.5}, {f.w * 0.38, f.h * 0.72}}, white);
}

// Back to the menu: three lines of a list.
void menu_icon(Frame& f) {
    button_base(f, rgba(70, 120, 220));
    for (double y : {0.34, 0.5, 0.66}) f.c.rect(f.w * 0.3, f.h * (y - 0.045), f.w * 0.7, f.h * (y + 0.045), white);
}

// Restart: a ring with an arrow head at its opening.
void reset_icon(Frame& f) {
    button_base(f, rgba(230, 130, 40));
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.22;
    f.c.ring(cx, cy, r, r * 0.35, white);
    f.c.rect(cx, cy - r * 1.3, cx + r * 1.3, cy, shade(rgba(230, 130, 40), -0.05));
    f.c.polygon({{cx, cy - r * 1.45}, {cx + r * 0.7, cy - r}, {cx, cy - r * 0.55}}, white);
}

// Practice toggle: frame 0 off (a grey flag), frame 1 on (a green flag).
void practice_icon(Frame& f) {
    const bool on = f.frame == 1;
    button_base(f, on ? rgba(60, 200, 110) : rgba(120, 120, 130));
    f.c.rect(f.w * 0.36, f.h * 0.26, f.w * 0.42, f.h * 0.76, white);
    f.c.polygon({{f.w * 0.42, f.h * 0.26}, {f.w * 0.72, f.h * 0.36}, {f.w * 0.42, f.h * 0.46}},
                on ? white : with_alpha(white, 140));
}

// The progress bar's frame: a rounded rim with nothing inside, so the fill drawn under it
// shows through.
void bar_frame(Frame& f) {
    const double rim = f.h * 0.18, r = f.h / 2;
    const double cx = f.w / 2, cy = f.h / 2, hx = f.w / 2 - rim / 2, hy = f.h / 2 - rim / 2;
    // Distance to the rounded rectangle's edge, made a band `rim` wide about it.
    auto band = [=](double x, double y) {
        const double qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        const double edge = outside + std::min(std::max(qx, qy), 0.0) - r;
        return std::abs(edge) - rim / 2;
    };
    f.c.fill(0, 0, f.w, f.h, band, [](double, double) { return rgba(235, 240, 250); });
}

// The pause screen's overlay: the level dimmed under the buttons.
void overlay(Frame& f) { f.c.clear(rgba(0, 0, 0, 140)); }

// The on-screen buttons of free movement: left and right on one side, jump on the other.
void touch_buttons(Frame& f) {
    const double r = f.h * 0.38, cy = f.h / 2;
    const Rgba ghost = rgba(255, 255, 255, 110);
    for (double cx : {f.h * 0.5, f.h * 1.5}) f.c.circle(cx, cy, r, ghost);
    f.c.polygon({{f.h * 0.3, cy}, {f.h * 0.62, cy - r * 0.55}, {f.h * 0.62, cy + r * 0.55}}, white);
    f.c.polygon({{f.h * 1.7, cy}, {f.h * 1.38, cy - r * 0.55}, {f.h * 1.38, cy + r * 0.55}}, white);
    f.c.circle(f.w - f.h * 0.5, cy, r, ghost);
    f.c.polygon({{f.w - f.h * 0.5, cy - r * 0.6}, {f.w - f.h * 0.5 + r * 0.55, cy + r * 0.35},
                 {f.w - f.h * 0.5 - r * 0.55, cy + r * 0.35}},
                white);
}

}  // namespace ritmo::paint
