// The icon kit's and the winners gallery's pictures. The gallery's scenes are made of
// the vehicles' own icon looks, painted into them at the size each scene wants.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/painters/lettering.h"
#include "game/art/painters/named.h"
#include "game/art/painters/painters.h"

namespace ritmo::paint {

namespace {

// The six tabs' colours, in tab order: cube, ship, UFO, ball, wave, swing.
constexpr Rgba tab_colours[] = {rgba(70, 170, 255), rgba(250, 150, 40), rgba(170, 90, 240),
                                rgba(240, 70, 110), rgba(60, 210, 170), rgba(240, 210, 60)};

// One vehicle's icon (its sheet's look, frame `frame`), painted `size` px square with its
// centre at (cx, cy) over what the canvas holds.
void icon_into(Canvas& c, int painter, int frame, double cx, double cy, int size) {
    if (size < 2) return;
    // The scenes' icons take the colours of one sheet's frames, from a hue of their own.
    constexpr SpritePaint scene_icons{0.261, 0.8, 0.95};
    const SpriteInfo sheet{"", size, size, size / 2.0, size / 2.0, 31, full_mask(size, size), painter, scene_icons};
    Canvas icon(size, size);
    paint_sprite_frame(sheet, frame, icon);
    const int left = static_cast<int>(std::lround(cx - size / 2.0)), top = static_cast<int>(std::lround(cy - size / 2.0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba p = icon.at(x, y);
            if (p.a > 0) c.put(left + x, top + y, Rgba{p.r, p.g, p.b, 255}, p.a / 255.0);
        }
}

}  // namespace

void icon_kit_marker(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    f.c.ring(cx, cy, r * 0.86, r * 0.05, with_alpha(rgba(255, 255, 255), 90));
    // Dashes of uneven length, so the turn shows.
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * pi / 6, a1 = a0 + (i % 3 == 0 ? 0.36 : 0.18);
        const int steps = 6;
        for (int s = 0; s < steps; ++s) {
            const double a = a0 + (a1 - a0) * s / steps, b = a0 + (a1 - a0) * (s + 1) / steps;
            f.c.line(cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a), cx + r * 0.92 * std::cos(b),
                     cy + r * 0.92 * std::sin(b), r * 0.09, rgba(255, 230, 90));
        }
    }
}

void icon_kit_titles(Frame& f) {
    const Rgba base = tab_colours[std::clamp(f.frame, 0, 5)];
    const double r = f.h * 0.3;
    f.c.round_rect(0, 0, f.w, f.h, r, shade(base, 0.35));
    f.c.round_rect_gradient(6, 6, f.w - 6, f.h - 6, r * 0.9, shade(base, -0.45), shade(base, -0.8));
    // A small badge of the tab's colour at each end.
    for (double x : {f.h * 0.55, f.w - f.h * 0.55}) {
        f.c.circle(x, f.h / 2, f.h * 0.22, rgba(12, 12, 20));
        f.c.circle_gradient(x, f.h / 2, f.h * 0.18, shade(base, 0.4), base);
    }
}

void icon_kit_panel(Frame& f) {
    const double r = f.h * 0.08;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(40, 60, 110));
    f.c.round_rect_gradient(6, 6, f.w - 6, f.h - 6, r, rgba(22, 30, 56), rgba(12, 16, 30));
    // A socket behind each of the 24 cells: eight across, three down, 150 by 125 apart,
    // the grid centred on the panel as the room places it.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col) {
            const double x = f.w / 2 - 525 + 150 * col, y = f.h / 2 - 120 + 125 * row;
            f.c.round_rect(x - 60, y - 52, x + 60, y + 52, 14, rgba(30, 42, 76));
        }
}

void menu_gold_plate(Frame& f) {
    const double r = std::min(f.w, f.h) * 0.22;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(5, 5, f.w - 5, f.h - 5, r - 5, rgba(250, 210, 90), rgba(170, 100, 20));
    f.c.round_rect(10, 8, f.w - 10, f.h * 0.36, r - 10, with_alpha(rgba(255, 255, 255), 50));
}

// Scene n (frame n - 1): a sky of its own colour over a course of blocks and spikes, one
// vehicle riding it large with a trail behind, two more small ones, and the number.
void winner_scenes(Frame& f) {
    const int n = f.frame + 1;
    const double hue = std::fmod(0.58 + n * 0.11, 1.0);
    f.c.round_rect(0, 0, f.w, f.h, f.h * 0.05, rgba(240, 200, 80));
    f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, f.h * 0.045, hsv(hue, 0.55, 0.55), hsv(hue, 0.7, 0.18));
    // Far stars, placed by the scene number.
    for (int i = 0; i < 24; ++i) {
        const double x = 20 + std::fmod(i * 97.0 + n * 53.0, f.w - 40), y = 20 + std::fmod(i * 61.0 + n * 29.0, f.h * 0.5);
        f.c.circle(x, y, 1.5 + (i % 3), with_alpha(rgba(255, 255, 255), 120));
    }
    const double ground = f.h * 0.78;
    f.c.rect(8, ground, f.w - 8, f.h - 8, hsv(hue, 0.6, 0.12));
    f.c.rect(8, ground, f.w - 8, ground + 4, hsv(hue, 0.3, 0.9));
    const double block = f.h * 0.1;
    for (int i = 0; i < 9; ++i) {
        const double x = f.w * 0.06 + i * f.w * 0.105;
        if ((i + n) % 3 == 0) {
            f.c.polygon({{x, ground}, {x + block / 2, ground - block}, {x + block, ground}}, rgba(230, 230, 240));
        } else if ((i * n) % 4 == 1) {
            f.c.rect(x, ground - block, x + block, ground, rgba(12, 12, 20));
            f.c.rect(x + 3, ground - block + 3, x + block - 3, ground - 3, hsv(hue, 0.4, 0.75));
        }
    }
    // The star of the scene: the vehicles in turn, each in an icon of its own.
    const int stars[] = {P_CUBE_ICONS, P_SHIP_ICONS, P_UFO_ICONS, P_BALL_ICONS, P_WAVE_ICONS, P_SWING_ICONS};
    const int lead = stars[(n - 1) % 6];
    const double lx = f.w * 0.55, ly = ground - f.h * (lead == P_CUBE_ICONS || lead == P_BALL_ICONS ? 0.16 : 0.32);
    for (int t = 5; t >= 1; --t)
        f.c.circle(lx - t * f.h * 0.07, ly + t * 3, f.h * 0.02 * (6 - t) / 2, with_alpha(rgba(255, 255, 255), 40 + 25 * (5 - t)));
    icon_into(f.c, lead, 3 * n, lx, ly, static_cast<int>(f.h * 0.3));
    icon_into(f.c, stars[n % 6], 2 * n + 1, f.w * 0.22, f.h * 0.3, static_cast<int>(f.h * 0.16));
    icon_into(f.c, stars[(n + 2) % 6], n + 7, f.w * 0.82, f.h * 0.24, static_cast<int>(f.h * 0.14));
    // The number, on a medal at the top left.
    const double mx = f.h * 0.16, my = f.h * 0.17, mr = f.h * 0.11;
    f.c.circle(mx, my, mr, rgba(12, 12, 20));
    f.c.circle_gradient(mx, my, mr * 0.88, rgba(255, 230, 120), rgba(210, 140, 30));
    lettering(f.c, std::to_string(n), mx, my, mr * 1.3, mr * 1.4, rgba(40, 24, 8));
}

}  // namespace ritmo::paint
