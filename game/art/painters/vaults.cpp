// The vaults' pictures: a keeper, a text box plate and a send button for each vault in
// its own colour (frame k vault k: dark, starlight, abstract, adventure, master), the
// door shut and open, and the master vault's padlock.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

// Each vault's light colour, the bright form of the dark colour its text box is drawn in.
constexpr Rgba vault_lights[] = {rgba(80, 230, 110), rgba(235, 90, 225), rgba(150, 100, 255), rgba(240, 220, 70),
                                 rgba(80, 140, 255)};

Rgba vault_light(int frame) { return vault_lights[std::clamp(frame, 0, 4)]; }

constexpr Rgba stone_dark = rgba(18, 18, 28);
constexpr Rgba stone = rgba(52, 52, 70);
constexpr Rgba stone_light = rgba(92, 92, 116);

// The keeper's own mark on its chest: a moon, a star, a diamond, a leaf, a crown.
void keeper_mark(Canvas& c, int frame, double cx, double cy, double r, Rgba ink) {
    switch (std::clamp(frame, 0, 4)) {
        case 0:
            c.circle(cx, cy, r, ink);
            c.circle(cx + r * 0.45, cy - r * 0.2, r * 0.8, shade(ink, -0.8));
            break;
        case 1: c.star(cx, cy, r * 1.1, 0.45, ink); break;
        case 2: c.polygon({{cx, cy - r * 1.1}, {cx + r * 0.8, cy}, {cx, cy + r * 1.1}, {cx - r * 0.8, cy}}, ink); break;
        case 3:
            c.ellipse(cx, cy, r * 0.55, r * 1.05, ink);
            c.line(cx, cy - r, cx, cy + r * 1.1, 3, shade(ink, -0.6));
            break;
        default:
            c.polygon({{cx - r, cy + r * 0.6}, {cx + r, cy + r * 0.6}, {cx + r, cy - r * 0.2}, {cx, cy - r * 0.9},
                       {cx - r, cy - r * 0.2}},
                      ink);
            for (double dx : {-r, 0.0, r}) c.circle(cx + dx, cy - r * (dx == 0 ? 1.0 : 0.5), r * 0.22, ink);
            break;
    }
}

}  // namespace

// A hooded keeper behind a low wall, its eyes and its mark in the vault's light.
void vault_keepers(Frame& f) {
    const Rgba light = vault_light(f.frame);
    const double cx = f.w / 2, s = f.w / 360;
    // The halo behind it.
    f.c.circle_gradient(cx, f.h * 0.42, f.w * 0.46, with_alpha(light, 110), with_alpha(light, 0));
    // The cloak: a wide bell from the shoulders down.
    f.c.polygon({{cx - 150 * s, f.h - 40 * s}, {cx - 70 * s, 130 * s}, {cx + 70 * s, 130 * s}, {cx + 150 * s, f.h - 40 * s}},
                shade(light, -0.78));
    f.c.polygon({{cx - 130 * s, f.h - 40 * s}, {cx - 60 * s, 150 * s}, {cx + 60 * s, 150 * s}, {cx + 130 * s, f.h - 40 * s}},
                shade(light, -0.62));
    // The hood and the dark face in it.
    f.c.circle(cx, 130 * s, 78 * s, shade(light, -0.7));
    f.c.ellipse(cx, 140 * s, 52 * s, 58 * s, rgba(6, 6, 12));
    for (double side : {-1.0, 1.0}) {
        f.c.ellipse(cx + side * 20 * s, 135 * s, 9 * s, 6 * s, light);
        f.c.circle(cx + side * 20 * s, 135 * s, 3 * s, rgba(255, 255, 255));
    }
    keeper_mark(f.c, f.frame, cx, 235 * s, 26 * s, light);
    // The wall it stands behind.
    f.c.round_rect(cx - 170 * s, f.h - 60 * s, cx + 170 * s, f.h - 4 * s, 10 * s, stone_dark);
    f.c.round_rect(cx - 164 * s, f.h - 56 * s, cx + 164 * s, f.h - 12 * s, 8 * s, stone);
    for (int i = 0; i < 4; ++i)
        f.c.rect(cx - 164 * s + i * 82 * s, f.h - 40 * s, cx - 160 * s + i * 82 * s, f.h - 12 * s, stone_dark);
}

// A slot in the vault's colour, where the typed phrase goes.
void vault_text_box(Frame& f) {
    const Rgba light = vault_light(f.frame);
    const double r = f.h * 0.4;
    f.c.round_rect(0, 0, f.w, f.h, r, shade(light, -0.55));
    f.c.round_rect(4, 4, f.w - 4, f.h - 4, r - 4, rgba(8, 8, 14));
    f.c.rect(f.w * 0.1, f.h * 0.72, f.w * 0.9, f.h * 0.72 + 3, with_alpha(light, 160));
}

// The send button: a plate in the vault's light with a dark arrow to the right.
void vault_send(Frame& f) {
    const Rgba light = vault_light(f.frame);
    const double r = f.h * 0.35;
    f.c.round_rect(0, 0, f.w, f.h, r, shade(light, -0.5));
    f.c.round_rect_gradient(5, 5, f.w - 5, f.h - 5, r - 5, shade(light, 0.25), light);
    const double cx = f.w / 2, cy = f.h / 2, a = f.h * 0.28;
    const Rgba ink = rgba(16, 16, 24);
    f.c.rect(cx - a * 1.6, cy - a * 0.3, cx + a * 0.2, cy + a * 0.3, ink);
    f.c.polygon({{cx, cy - a}, {cx + a * 1.4, cy}, {cx, cy + a}}, ink);
}

// An arched stone door. Shut: dark leaves with bars and a keyhole. Open: the leaves
// drawn aside on warm light.
void vault_door(Frame& f) {
    const bool open = f.frame == 1;
    const double cx = f.w / 2, arch = f.w / 2 - 6;
    const auto arched = [&](double inset, Rgba c) {
        f.c.circle(cx, arch + 6, arch - inset, c);
        f.c.rect(6 + inset, arch + 6, f.w - 6 - inset, f.h - inset / 2, c);
    };
    arched(0, stone_dark);
    arched(8, stone_light);
    arched(20, open ? rgba(255, 226, 140) : stone_dark);
    if (open) {
        f.c.circle_gradient(cx, f.h * 0.55, f.w * 0.4, rgba(255, 255, 240), rgba(255, 226, 140, 0));
        f.c.rect(26, arch, 46, f.h - 10, stone);
        f.c.rect(f.w - 46, arch, f.w - 26, f.h - 10, stone);
        return;
    }
    f.c.line(cx, arch * 0.4, cx, f.h - 10, 3, rgba(0, 0, 0));
    for (double y : {f.h * 0.4, f.h * 0.7}) f.c.rect(26, y - 8, f.w - 26, y + 8, stone);
    f.c.circle(cx, f.h * 0.55, 13, rgba(240, 200, 80));
    f.c.polygon({{cx - 6, f.h * 0.55}, {cx + 6, f.h * 0.55}, {cx + 9, f.h * 0.55 + 26}, {cx - 9, f.h * 0.55 + 26}},
                rgba(240, 200, 80));
    f.c.circle(cx, f.h * 0.55, 5, rgba(0, 0, 0));
}

// A padlock: a grey shackle over a golden body with its keyhole.
void vault_lock(Frame& f) {
    const double cx = f.w / 2, body_top = f.h * 0.45;
    f.c.ring(cx, body_top, f.w * 0.28, f.w * 0.09, rgba(190, 190, 205));
    f.c.round_rect(f.w * 0.08, body_top, f.w * 0.92, f.h - 4, 14, rgba(120, 86, 20));
    f.c.round_rect_gradient(f.w * 0.08 + 4, body_top + 4, f.w * 0.92 - 4, f.h - 8, 11, rgba(255, 222, 110),
                            rgba(200, 150, 40));
    const double ky = body_top + (f.h - body_top) * 0.42;
    f.c.circle(cx, ky, 9, rgba(40, 28, 6));
    f.c.polygon({{cx - 4, ky}, {cx + 4, ky}, {cx + 7, ky + 22}, {cx - 7, ky + 22}}, rgba(40, 28, 6));
}

}  // namespace ritmo::paint
