// The menus' pictures. Plates are lit from the top with a dark rim, like the rest of
// the game's look; the words on them are drawn by the kinds, not painted here.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

void plate(Frame& f, Rgba colour) {
    const double r = std::min(f.w, f.h) * 0.22;
    const double rim = std::max(3.0, std::min(f.w, f.h) * 0.05);
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(rim, rim, f.w - rim, f.h - rim, std::max(1.0, r - rim), shade(colour, 0.25), shade(colour, -0.35));
    // A soft highlight over the top third.
    f.c.round_rect(rim * 2, rim * 1.5, f.w - rim * 2, f.h * 0.36, std::max(1.0, r - rim * 2), with_alpha(rgba(255, 255, 255), 46));
}

void arrow(Frame& f, bool left) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    f.c.circle(cx, cy, r, rgba(12, 12, 20));
    f.c.circle_gradient(cx, cy, r * 0.88, rgba(120, 200, 255), rgba(30, 80, 170));
    const double s = left ? -1 : 1;
    f.c.polygon({{cx + s * r * 0.5, cy}, {cx - s * r * 0.25, cy - r * 0.5}, {cx - s * r * 0.25, cy + r * 0.5}},
                rgba(255, 255, 255));
    f.c.rect(cx - s * r * 0.55, cy - r * 0.15, cx - s * r * 0.2, cy + r * 0.15, rgba(255, 255, 255));
}

}  // namespace

void menu_plate(Frame& f) { plate(f, rgba(70, 170, 90)); }

void menu_plate_dark(Frame& f) { plate(f, rgba(190, 60, 70)); }

void menu_plates(Frame& f) { plate(f, hsv(std::fmod(f.frame * 0.137 + 0.05, 1.0), 0.62, 0.85)); }

// The browser's group tiles: five frames a category, each a plate of its category's
// colour family; the fifth of the BR and other packs' categories (frames 9 and 14) holds
// no group and is only a thin outline where a tile would be, which nobody takes for a button.
void menu_group_tiles(Frame& f) {
    if (f.frame == 9 || f.frame == 14) {
        const double line = std::max(2.0, std::min(f.w, f.h) * 0.025);
        const Rgba edge = with_alpha(rgba(160, 170, 200), 200);
        f.c.rect(0, 0, f.w, line, edge);
        f.c.rect(0, f.h - line, f.w, f.h, edge);
        f.c.rect(0, line, line, f.h - line, edge);
        f.c.rect(f.w - line, line, f.w, f.h - line, edge);
        return;
    }
    const double hue[] = {0.33, 0.58, 0.08};
    plate(f, hsv(std::fmod(hue[(f.frame / 5) % 3] + 0.05 * (f.frame % 5), 1.0), 0.6, 0.85));
}

void menu_title_plate(Frame& f) {
    const double r = f.h * 0.3;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(240, 200, 80));
    f.c.round_rect_gradient(5, 5, f.w - 5, f.h - 5, r * 0.9, rgba(50, 40, 90), rgba(20, 16, 40));
}

// Decorations, not buttons: no plate and no rim, just light on the backdrop. The panel
// is a row of equaliser bars standing on a faint line; the star a soft glow with sparks.
void menu_panel(Frame& f) {
    constexpr int bars = 9;
    const double gap = f.w / (bars * 3.0 + 1), bar = gap * 2, base = f.h * 0.92;
    f.c.rect(gap, base, f.w - gap, base + std::max(2.0, f.h * 0.03), with_alpha(rgba(150, 200, 255), 150));
    for (int i = 0; i < bars; ++i) {
        const double x = gap + i * (bar + gap);
        const double tall = f.h * (0.25 + 0.6 * std::fabs(std::sin(i * 1.7 + 0.6)));
        f.c.rect(x, base - tall, x + bar, base - 2, with_alpha(hsv(0.55 + 0.03 * i, 0.45, 1.0), 170));
        f.c.rect(x, base - tall, x + bar, base - tall + std::max(2.0, f.h * 0.04), rgba(235, 245, 255));
    }
}

void menu_star(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * 0.42;
    f.c.circle_gradient(cx, cy, r * 1.15, with_alpha(rgba(255, 200, 90), 110), with_alpha(rgba(255, 170, 40), 0));
    f.c.star(cx, cy, r, 0.45, rgba(255, 214, 110));
    f.c.star(cx, cy, r * 0.55, 0.45, rgba(255, 248, 220));
    for (const double side : {-1.0, 1.0}) {
        const double sx = cx + side * f.w * 0.3, sy = cy - side * f.h * 0.15, sr = r * 0.28;
        f.c.star(sx, sy, sr, 0.4, with_alpha(rgba(255, 236, 170), 220));
    }
}

void menu_arrow_left(Frame& f) { arrow(f, true); }

void menu_arrow_right(Frame& f) { arrow(f, false); }

void menu_pointer(Frame& f) {
    f.c.polygon({{0, 0}, {f.w, f.h / 2}, {0, f.h}, {f.w * 0.25, f.h / 2}}, rgba(12, 12, 20));
    f.c.polygon({{f.w * 0.08, f.h * 0.1}, {f.w * 0.9, f.h / 2}, {f.w * 0.08, f.h * 0.9}, {f.w * 0.3, f.h / 2}},
                rgba(255, 220, 60));
}

void menu_floor(Frame& f) {
    const Rgba base = f.frame % 2 == 0 ? rgba(40, 70, 150) : rgba(40, 130, 80);
    f.c.rect(0, 0, f.w, f.h, shade(base, -0.4));
    for (double x = 0; x < f.w; x += f.h) f.c.rect(x + 2, 4, x + f.h - 2, f.h, base);
    f.c.rect(0, 0, f.w, 4, shade(base, 0.5));
}

void menu_dot(Frame& f) {
    const double r = std::min(f.w, f.h) / 2;
    f.c.circle(f.w / 2, f.h / 2, r, rgba(12, 12, 20));
    f.c.circle(f.w / 2, f.h / 2, r * 0.8, rgba(255, 255, 255));
}

void menu_marks(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    f.c.circle(cx, cy, r, rgba(12, 12, 20));
    switch (f.frame % 3) {
        case 0: f.c.ring(cx, cy, r * 0.7, r * 0.14, rgba(130, 130, 140)); break;
        case 1:
            f.c.circle_gradient(cx, cy, r * 0.88, rgba(120, 240, 120), rgba(30, 140, 50));
            f.c.line(cx - r * 0.45, cy, cx - r * 0.1, cy + r * 0.38, r * 0.18, rgba(255, 255, 255));
            f.c.line(cx - r * 0.1, cy + r * 0.38, cx + r * 0.5, cy - r * 0.4, r * 0.18, rgba(255, 255, 255));
            break;
        default: {
            f.c.circle_gradient(cx, cy, r * 0.88, rgba(255, 220, 90), rgba(200, 120, 20));
            f.c.star(cx, cy, r * 0.6, 0.45, rgba(255, 255, 255));
        }
    }
}

// A vault's entrance: an arched door in the vault's colour, a keyhole in its middle.
void menu_vaults(Frame& f) {
    const Rgba tint[] = {rgba(40, 150, 60), rgba(150, 60, 170), rgba(80, 60, 200)};
    const Rgba colour = tint[f.frame % 3];
    const double cx = f.w / 2, r = std::min(f.w, f.h) / 2;
    f.c.round_rect(0, 0, f.w, f.h, r * 0.25, rgba(12, 12, 20));
    f.c.round_rect_gradient(6, 6, f.w - 6, f.h - 6, r * 0.2, shade(colour, 0.2), shade(colour, -0.5));
    // The door: an arch over a rectangle, a bright frame round a darker leaf.
    const double half = f.w * 0.27, top = f.h * 0.16 + half, bottom = f.h * 0.9;
    const Rgba frame = rgba(235, 225, 190), leaf = shade(colour, -0.65);
    f.c.circle(cx, top, half, frame);
    f.c.rect(cx - half, top, cx + half, bottom, frame);
    const double inset = std::max(3.0, f.w * 0.035);
    f.c.circle(cx, top, half - inset, leaf);
    f.c.rect(cx - half + inset, top, cx + half - inset, bottom, leaf);
    // The keyhole, in gold.
    const double ky = f.h * 0.6, kr = f.w * 0.06;
    const Rgba gold = rgba(250, 205, 70);
    f.c.circle(cx, ky, kr, gold);
    f.c.polygon({{cx - kr * 0.55, ky}, {cx + kr * 0.55, ky}, {cx + kr * 0.9, ky + kr * 2.6}, {cx - kr * 0.9, ky + kr * 2.6}}, gold);
}

void menu_cards(Frame& f) {
    const Rgba base = hsv(std::fmod(f.frame * 0.173 + 0.6, 1.0), 0.55, 0.75);
    const double r = f.h * 0.08;
    f.c.round_rect(0, 0, f.w, f.h, r, rgba(12, 12, 20));
    f.c.round_rect_gradient(8, 8, f.w - 8, f.h - 8, r, shade(base, 0.15), shade(base, -0.55));
    // A skyline of blocks and a spike along the bottom: a level at a glance.
    const double ground = f.h * 0.82;
    f.c.rect(8, ground, f.w - 8, f.h - 8, shade(base, -0.7));
    for (int i = 0; i < 7; ++i) {
        const double x = f.w * (0.08 + 0.13 * i), hgt = f.h * (0.06 + 0.05 * ((i * 7 + f.frame) % 4));
        if (i % 3 == 1) f.c.polygon({{x, ground}, {x + f.w * 0.04, ground - hgt}, {x + f.w * 0.08, ground}}, shade(base, 0.6));
        else f.c.rect(x, ground - hgt, x + f.w * 0.08, ground, shade(base, 0.35));
    }
}

void menu_faces(Frame& f) {
    const Rgba colours[] = {rgba(80, 200, 255), rgba(90, 220, 90), rgba(240, 220, 60), rgba(250, 150, 40),
                            rgba(240, 60, 60), rgba(170, 60, 220), rgba(150, 150, 160), rgba(255, 255, 255)};
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2;
    f.c.circle(cx, cy, r, rgba(12, 12, 20));
    f.c.circle_gradient(cx, cy, r * 0.88, shade(colours[f.frame % 8], 0.3), colours[f.frame % 8]);
    f.c.circle(cx - r * 0.32, cy - r * 0.15, r * 0.12, rgba(12, 12, 20));
    f.c.circle(cx + r * 0.32, cy - r * 0.15, r * 0.12, rgba(12, 12, 20));
    // The mouth turns down as the levels get harder.
    const double bend = 0.3 - 0.15 * std::min(f.frame, 4);
    f.c.line(cx - r * 0.4, cy + r * 0.3, cx, cy + r * (0.3 + bend), r * 0.1, rgba(12, 12, 20));
    f.c.line(cx, cy + r * (0.3 + bend), cx + r * 0.4, cy + r * 0.3, r * 0.1, rgba(12, 12, 20));
}

}  // namespace ritmo::paint
