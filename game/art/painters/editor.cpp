// The level editor's own pictures: the palette (each cell the look of the element it
// offers, drawn by that element's own painter and fitted into the cell), the death
// marker's cross and the selection's outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/painters/named.h"
#include "game/art/painters/painters.h"
#include "game/state/elements.h"

namespace ritmo::paint {

namespace {

// The rows of sprites.def, for the look of an element's picture.
const std::vector<SpriteInfo>& sprite_rows() {
    static const std::vector<SpriteInfo> rows = {
#define SPRITE(name, w, h, xo, yo, frames, l, t, r, b, painter, ...) \
    SpriteInfo{#name, w, h, xo, yo, frames, SpriteMask{l, t, r, b}, painter, SpritePaint{__VA_ARGS__}},
#include "game/state/sprites.def"
#undef SPRITE
    };
    return rows;
}

void blank_cell(Frame& f) {
    f.c.round_rect(1, 1, f.w - 1, f.h - 1, 6, rgba(20, 24, 40));
    f.c.round_rect(3, 3, f.w - 3, f.h - 3, 5, rgba(44, 52, 80));
}

// The element's first frame, painted at its own size and laid into the cell with a
// margin, keeping its proportions (each cell pixel takes the average of what it covers).
void element_in_cell(Frame& f, const SpriteInfo& s) {
    Canvas big(s.width, s.height);
    paint_sprite_frame(s, 0, big);
    const double margin = 5;
    const double fit = std::min((f.w - 2 * margin) / s.width, (f.h - 2 * margin) / s.height);
    const double ox = (f.w - s.width * fit) / 2, oy = (f.h - s.height * fit) / 2;
    for (int cy = 0; cy < static_cast<int>(f.h); ++cy)
        for (int cx = 0; cx < static_cast<int>(f.w); ++cx) {
            const int x0 = static_cast<int>(std::floor((cx - ox) / fit)), x1 = static_cast<int>(std::ceil((cx + 1 - ox) / fit));
            const int y0 = static_cast<int>(std::floor((cy - oy) / fit)), y1 = static_cast<int>(std::ceil((cy + 1 - oy) / fit));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int y = std::max(0, y0); y < std::min(s.height, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(s.width, x1); ++x) {
                    const Rgba p = big.at(x, y);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                    ++n;
                }
            if (n == 0 || a <= 0) continue;
            f.c.put(cx, cy, rgba(static_cast<int>(r / a), static_cast<int>(g / a), static_cast<int>(b / a)), a / n / 255.0);
        }
}

}  // namespace

void editor_palette(Frame& f) {
    blank_cell(f);
    const Element* e = element_row(palette_kind(f.frame));
    if (!e || e->sprite < 0 || e->sprite >= static_cast<int>(sprite_rows().size())) return;
    element_in_cell(f, sprite_rows()[e->sprite]);
}

void editor_cross(Frame& f) {
    const double m = f.w * 0.18;
    f.c.line(m, m, f.w - m, f.h - m, 9, rgba(20, 10, 10));
    f.c.line(f.w - m, m, m, f.h - m, 9, rgba(20, 10, 10));
    f.c.line(m, m, f.w - m, f.h - m, 5, rgba(235, 60, 60));
    f.c.line(f.w - m, m, m, f.h - m, 5, rgba(235, 60, 60));
}

void editor_outline(Frame& f) {
    const Rgba c = rgba(255, 230, 90);
    f.c.rect(0, 0, f.w, 3, c);
    f.c.rect(0, f.h - 3, f.w, f.h, c);
    f.c.rect(0, 0, 3, f.h, c);
    f.c.rect(f.w - 3, 0, f.w, f.h, c);
}

}  // namespace ritmo::paint
