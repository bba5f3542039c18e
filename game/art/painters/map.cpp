// The adventure map's pictures: the tiles, light so that the map's tints show as their
// colours, the ring about the cursor, the label plates, the banner and the paths.
#include <algorithm>
#include <cmath>

#include "game/art/painters/named.h"

namespace ritmo::paint {

namespace {

constexpr Rgba map_white = rgba(255, 255, 255);
constexpr Rgba map_light = rgba(226, 226, 232);
constexpr Rgba map_grey = rgba(170, 170, 180);
constexpr Rgba map_dark = rgba(110, 110, 122);

}  // namespace

// A round stone: the start, the world levels of the even rows and the vault.
void map_tile_round(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, rx = f.w / 2 - 2, ry = f.h / 2 - 2;
    f.c.ellipse(cx, cy + 4, rx, ry - 4, map_dark);
    f.c.ellipse(cx, cy, rx - 2, ry - 6, map_grey);
    f.c.ellipse(cx, cy - 4, rx - 10, ry - 14, map_light);
    f.c.ellipse(cx, cy - ry * 0.35, rx * 0.5, ry * 0.18, with_alpha(map_white, 140));
}

// A square stone with a ring set in it: the world levels 1 and 3.
void map_tile_square(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 2;
    f.c.round_rect(2, 6, f.w - 2, f.h - 2, r * 0.3, map_dark);
    f.c.round_rect(4, 2, f.w - 4, f.h - 8, r * 0.3, map_grey);
    f.c.round_rect(12, 8, f.w - 12, f.h - 16, r * 0.25, map_light);
    f.c.ring(cx, cy - 4, r * 0.45, r * 0.12, map_white);
}

// The gold tiles are told apart by their shape: a star on a low plinth.
void map_tile_gold(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 2;
    f.c.ellipse(cx, cy + r * 0.75, r * 0.9, r * 0.22, map_dark);
    f.c.star(cx, cy + 2, r, 0.45, map_grey);
    f.c.star(cx, cy - 2, r * 0.86, 0.45, map_light);
    f.c.circle(cx, cy - 2, r * 0.22, map_white);
}

// The ring about the cursor cube: where a tap enters the node.
void map_hit_ring(Frame& f) {
    const double cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) / 2 - 3;
    f.c.ring(cx, cy, r, 5, with_alpha(map_white, 200));
    f.c.ring(cx, cy, r - 9, 2, with_alpha(map_white, 90));
}

// The plate under a level's name; each frame its own stripe of colour at the left.
void map_level_names(Frame& f) {
    constexpr Rgba stripes[] = {rgba(90, 200, 255), rgba(120, 230, 120), rgba(250, 190, 70), rgba(240, 110, 200),
                                rgba(170, 130, 255)};
    const Rgba stripe = stripes[std::clamp(f.frame, 0, 4)];
    f.c.round_rect(0, 0, f.w, f.h, 24, rgba(12, 14, 26, 230));
    f.c.round_rect(4, 4, f.w - 4, f.h - 4, 20, rgba(30, 36, 60, 230));
    f.c.round_rect(14, 14, 44, f.h - 14, 10, stripe);
}

// The map's banner: a wide ribbon with folded ends, the title written over it.
void map_banner(Frame& f) {
    const double h = f.h, w = f.w, fold = h * 0.5;
    f.c.polygon({{0, h * 0.25}, {fold * 1.6, h * 0.25}, {fold * 1.6, h}, {0, h}}, rgba(120, 40, 50));
    f.c.polygon({{w - fold * 1.6, h * 0.25}, {w, h * 0.25}, {w, h}, {w - fold * 1.6, h}}, rgba(120, 40, 50));
    f.c.round_rect(fold, 0, w - fold, h * 0.8, 12, rgba(200, 60, 70));
    f.c.round_rect(fold + 8, 8, w - fold - 8, h * 0.8 - 8, 8, rgba(225, 85, 90));
}

// A piece of the paths between the nodes: a pale band with stepping marks.
void map_path(Frame& f) {
    f.c.round_rect(0, 0, f.w, f.h, f.h / 2, rgba(60, 70, 100));
    f.c.round_rect(2, 2, f.w - 2, f.h - 2, f.h / 2 - 2, rgba(92, 104, 140));
    for (double x = f.h; x < f.w - f.h / 2; x += f.h * 1.5) f.c.circle(x, f.h / 2, f.h * 0.18, rgba(170, 180, 210));
}

}  // namespace ritmo::paint
