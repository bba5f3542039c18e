// The beat menus' pictures: the closing cover, the intro's shapes, the emblem and the
// prompt's plate, the decorations, the main menu's rows, the stage and profile tiles, the
// title, the page toggle, the back button and the video button. Their words are drawn by
// the kinds from the labels table, not painted here.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba white = rgba(255, 255, 255);
const Rgba ink = rgba(10, 18, 18);
const Rgba cyan = rgba(0, 255, 255);

// A plate with a bright rim, lit (a full colour) or dim (the same, darker).
void plate(Frame& f, Rgba colour, bool lit) {
    const double m = 4, r = f.h * 0.28;
    f.c.round_rect(0, 0, f.w, f.h, r + m, lit ? white : with_alpha(white, 90));
    const Rgba top = lit ? colour : shade(colour, -0.55);
    f.c.round_rect_gradient(m, m, f.w - m, f.h - m, r, top, shade(top, -0.35));
}

// The theme colour of a stage, round the colour wheel.
Rgba stage_colour(int stage) { return hsv(stage * 29.0 / 360, 0.75, 0.95); }

}  // namespace

void beat_close(Frame& f) {
    // Two black leaves close in from the sides over the first two thirds of the frames;
    // the last frames are shut.
    const double t = std::min(1.0, (f.frame + 1) / (f.frames * 2.0 / 3.0));
    const double leaf = std::max(1.0, f.w * t / 2);
    f.c.rect(0, 0, leaf, f.h, rgba(0, 0, 0));
    f.c.rect(f.w - leaf, 0, f.w, f.h, rgba(0, 0, 0));
}

void beat_shape(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.46;
    f.c.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, cyan);
    f.c.polygon({{cx, cy - r * 0.55}, {cx + r * 0.55, cy}, {cx, cy + r * 0.55}, {cx - r * 0.55, cy}}, ink);
    f.c.circle(cx, cy, r * 0.2, white);
}

void beat_emblem(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.47;
    f.c.circle_gradient(cx, cy, r, rgba(40, 90, 100), ink);
    f.c.ring(cx, cy, r, r * 0.06, cyan);
    f.c.star(cx, cy, r * 0.72, 0.45, with_alpha(cyan, 200));
    f.c.circle(cx, cy, r * 0.24, white);
    f.c.ring(cx, cy, r * 0.34, r * 0.04, white);
}

void beat_prompt(Frame& f) { f.c.round_rect(0, 0, f.w, f.h, f.h / 2, rgba(0, 60, 70, 170)); }

void beat_float(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.45;
    f.c.polygon({{cx - r, cy + r * 0.8}, {cx + r, cy + r * 0.8}, {cx, cy - r}}, with_alpha(cyan, 150));
}

void beat_swing(Frame& f) {
    const double cx = f.w / 2, r = f.w * 0.42;
    f.c.line(cx, 0, cx, f.h * 0.45, 4, with_alpha(white, 180));
    f.c.circle(cx, f.h * 0.45 + r * 0.6, r * 0.6, with_alpha(cyan, 170));
    f.c.ring(cx, f.h * 0.45 + r * 0.6, r * 0.6, 4, white);
}

// Frames 2(r-1) and 2(r-1)+1: row r selected and not.
void beat_rows(Frame& f) {
    constexpr double hues[4] = {185.0 / 360, 300.0 / 360, 45.0 / 360, 0};
    const int row = std::clamp(f.frame / 2, 0, 3);
    plate(f, hsv(hues[row], row == 3 ? 0.7 : 0.8, 0.9), f.frame % 2 == 0);
}

// Frames 2(k-1) and 2(k-1)+1: stage k highlighted and not.
void beat_tiles(Frame& f) { plate(f, stage_colour(f.frame / 2 + 1), f.frame % 2 == 0); }

// Frame 2(k-1): stage k highlighted and complete, a gold rim and a tick at its right end.
void beat_tiles_done(Frame& f) {
    plate(f, stage_colour(f.frame / 2 + 1), true);
    const Rgba gold = rgba(255, 215, 60);
    f.c.ring(f.w - f.h * 0.5, f.h * 0.5, f.h * 0.32, 5, gold);
    f.c.line(f.w - f.h * 0.66, f.h * 0.5, f.w - f.h * 0.54, f.h * 0.64, 7, gold);
    f.c.line(f.w - f.h * 0.54, f.h * 0.64, f.w - f.h * 0.32, f.h * 0.36, 7, gold);
}

void beat_profiles(Frame& f) {
    plate(f, hsv((190 + f.frame * 28.0) / 360, 0.55, 0.8), true);
    const double cx = f.h * 0.55, cy = f.h * 0.5;
    f.c.circle(cx, cy - f.h * 0.1, f.h * 0.16, white);
    f.c.ellipse(cx, cy + f.h * 0.22, f.h * 0.26, f.h * 0.14, white);
}

void beat_title(Frame& f) { plate(f, f.frame == 0 ? rgba(0, 150, 170) : rgba(150, 60, 160), true); }

void beat_pages(Frame& f) {
    plate(f, rgba(40, 120, 130), true);
    // An arrow to the page it leads to: right from page 1, left from page 2.
    const double cy = f.h / 2, s = f.h * 0.22;
    const double tip = f.frame == 0 ? f.w - f.h * 0.3 : f.h * 0.3;
    const double back = f.frame == 0 ? tip - s * 1.4 : tip + s * 1.4;
    f.c.polygon({{tip, cy}, {back, cy - s}, {back, cy + s}}, white);
}

void beat_back(Frame& f) {
    plate(f, rgba(170, 40, 60), true);
    const double cy = f.h / 2, s = f.h * 0.28;
    f.c.polygon({{f.w * 0.25, cy}, {f.w * 0.5, cy - s}, {f.w * 0.5, cy + s}}, white);
    f.c.rect(f.w * 0.48, cy - s * 0.4, f.w * 0.76, cy + s * 0.4, white);
}

void beat_video(Frame& f) {
    plate(f, rgba(200, 30, 30), true);
    const double cx = f.w / 2, cy = f.h / 2, s = f.h * 0.26;
    f.c.polygon({{cx + s, cy}, {cx - s * 0.7, cy - s}, {cx - s * 0.7, cy + s}}, white);
}

}  // namespace ritmo::paint
