// The voider's picture: a gem standing on its point, lit from the top, with a floor
// across its middle and an arrow passing down through it, the voider's one move.
#include <algorithm>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

const Rgba outline = rgba(16, 10, 28);
const Rgba fill_lit = rgba(196, 150, 255), fill_shade = rgba(92, 40, 170);
const Rgba detail = rgba(236, 224, 255);

// A hexagon with points up and down, `in` px inside the picture's edge.
std::vector<Point> gem(double w, double h, double in) {
    return {{w / 2, in},          {w - in, h * 0.28 + in * 0.4}, {w - in, h * 0.72 - in * 0.4},
            {w / 2, h - in},      {in, h * 0.72 - in * 0.4},     {in, h * 0.28 + in * 0.4}};
}

}  // namespace

void voider_icon(Frame& f) {
    Canvas& c = f.c;
    const double w = f.w, h = f.h, line = std::max(1.0, std::min(w, h) / 16);
    c.polygon(gem(w, h, 0), outline);
    const std::vector<Point> inner = gem(w, h, line * 1.6);
    c.polygon(inner, fill_shade);
    // The upper half catches the light: the gem's top point down to its middle.
    c.polygon({inner[0], inner[1], {inner[1].x, h / 2}, {inner[5].x, h / 2}, inner[5]}, fill_lit);
    c.polygon({{w / 2, inner[0].y + line}, {w * 0.7, h * 0.3}, {w * 0.3, h * 0.3}}, shade(fill_lit, 0.35));
    // The floor, and the arrow through it.
    c.rect(w * 0.16, h * 0.47, w * 0.84, h * 0.53, detail);
    c.line(w / 2, h * 0.22, w / 2, h * 0.7, line * 1.4, detail);
    c.polygon({{w * 0.34, h * 0.64}, {w * 0.66, h * 0.64}, {w / 2, h * 0.8}}, detail);
}

}  // namespace ritmo::paint
