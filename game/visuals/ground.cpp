#include "game/visuals/ground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/ground.h"
#include "game/state/sprites/play.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

// The pictures laid as ground (the block and its look-alikes, and the floor piece), each
// with its rows (frame f is f + 1 of its cells side by side), plain and painted in the
// usual front tint.
struct Ground {
    int sprite, row, front_row;
};
constexpr Ground grounds[] = {{spr::S_OBJ_0_SOLID, spr::S_OBJ_0_SOLID_ROW, spr::S_OBJ_0_SOLID_ROW_FRONT},
                              {spr::S_PISO_01, spr::S_PISO_01_ROW, spr::S_PISO_01_ROW_FRONT}};
constexpr int cells_a_row = 10;
// Both pictures are squares of a cell with their origin at the top left corner (checked
// as the drawers are given, so a picture drawn otherwise falls back to the plain drawing).
constexpr double cell_px = 50;

const Ground& ground_of(int sprite) {
    for (const Ground& g : grounds)
        if (g.sprite == sprite) return g;
    return grounds[0];
}

bool in_editor_room(const World& w) { return w.room().name == "R_EDITOR"; }

// Floor and ceiling without a call into the maths library: they are worked out for every
// block drawn.
double floor_of(double v) {
    if (!(std::fabs(v) < 4e15)) return v;   // too large to have a fraction, or not a number
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}
double ceil_of(double v) { return -floor_of(-v); }

bool whole(double v) { return v >= 1 && v < 1e6 && v == floor_of(v); }

Colour multiply(Colour a, Colour b) {
    auto ch = [](int x, int y) { return (x * y + 127) / 255; };
    return make_colour_rgb(ch(colour_red(a), colour_red(b)), ch(colour_green(a), colour_green(b)),
                           ch(colour_blue(a), colour_blue(b)));
}

// What may show of the room: the view's rectangle, at any angle (a turned view is drawn
// straight and its picture turned on the screen).
struct Seen {
    double left, top, right, bottom;
};
Seen seen_of(const View& v) { return {v.x, v.y, v.x + v.width, v.y + v.height}; }

// A block stretched by whole numbers is its picture once a cell, drawn for the cells
// that show, up to ten cells a picture of `row`; a row that meets the room's bottom
// (top) edge goes on, cell by cell, to the bottom (top) of what shows. A block not
// stretched by whole numbers is drawn as it stands, tinted, and so is a block of one cell
// that meets neither edge unless `row` is painted in the tint already.
void lay_ground(World& w, const DrawSprite& plain, Colour tint, int row, bool row_tinted) {
    // The cell in the tint, worked out only where it is drawn (a row painted in the tint
    // already takes the plain blend).
    auto tinted = [&] {
        DrawSprite cell = plain;
        if (tint != c_white) cell.blend = multiply(plain.blend, tint);
        return cell;
    };
    if (plain.angle != 0 || !whole(plain.xscale) || !whole(plain.yscale)) {
        w.draw_list().sprite(tinted());
        return;
    }
    constexpr double cw = cell_px, ch = cell_px;
    const double left = plain.x, top = plain.y;
    const double bottom = top + ch * plain.yscale;
    const Room& room = w.room();
    const Seen seen = seen_of(room.view);
    double first_row = 0, end_row = plain.yscale;
    if (bottom >= room.height && seen.bottom > bottom) end_row = ceil_of((seen.bottom - top) / ch);
    if (top <= 0 && seen.top < top) first_row = -ceil_of((top - seen.top) / ch);
    const double i0 = std::max(0.0, floor_of((seen.left - left) / cw));
    const double i1 = std::min(plain.xscale, ceil_of((seen.right - left) / cw));
    const double j0 = std::max(first_row, floor_of((seen.top - top) / ch));
    const double j1 = std::min(end_row, ceil_of((seen.bottom - top) / ch));
    if (i0 >= i1 || j0 >= j1) return;
    if (!row_tinted && plain.xscale == 1 && plain.yscale == 1 && j0 == 0 && j1 == 1) {
        w.draw_list().sprite(tinted());
        return;
    }
    DrawSprite strip = row_tinted ? plain : tinted();
    strip.sprite = row;
    strip.xscale = strip.yscale = 1;
    for (double j = j0; j < j1; ++j)
        for (double i = i0; i < i1; i += cells_a_row) {
            strip.frame = std::min(static_cast<double>(cells_a_row), i1 - i) - 1;
            strip.x = left + i * cw;
            strip.y = top + j * ch;
            w.draw_list().sprite(strip);
        }
}

// The tile palette entry g.color[1], which the background tinter gives the front tile
// layer; white for a number that is no entry.
Colour front_tiles_tint(World& w) {
    // Asked for every block drawn, of an entry that stays the same all through a room.
    thread_local double last_entry = -1;
    thread_local Colour last_tint = c_white;
    const double entry = globals_of(w).color[1];
    if (entry != last_entry) {
        last_tint = tile_palette_colour(entry).value_or(c_white);
        last_entry = entry;
    }
    return last_tint;
}

void draw_ground(World& w, const Instance&, const DrawSprite& plain) {
    lay_ground(w, plain, c_white, ground_of(plain.sprite).row, false);
}
void draw_tinted_ground(World& w, const Instance&, const DrawSprite& plain) {
    const Colour tint = front_tiles_tint(w);
    const Ground& g = ground_of(plain.sprite);
    if (tint == front_tint_painted) lay_ground(w, plain, tint, g.front_row, true);
    else lay_ground(w, plain, tint, g.row, false);
}

// Whether the pictures are as the drawing takes them; one drawn otherwise keeps the plain
// drawing.
bool laid_in_cells(const World& w, const Ground& g) {
    const SpriteInfo* a = w.sprites().get(g.sprite);
    auto row_laid = [&](int row) {
        const SpriteInfo* b = w.sprites().get(row);
        return b && b->width == cells_a_row * cell_px && b->height == cell_px && b->xorigin == 0 && b->yorigin == 0 &&
               b->frames == cells_a_row;
    };
    return a && a->width == cell_px && a->height == cell_px && a->xorigin == 0 && a->yorigin == 0 && row_laid(g.row) &&
           row_laid(g.front_row);
}

void draw_marker(World& w, const Instance& inst, const DrawSprite& plain) {
    if (drawn_in_play(inst.kind()) || in_editor_room(w)) w.draw_list().sprite(plain);
}

}  // namespace

bool drawn_in_play(int kind) {
    const Element* e = element_row_of(kind);
    if (!e) return true;
    switch (e->family) {
        case Family::zoom: case Family::view_trigger: case Family::background_trigger: case Family::colour_trigger:
        case Family::spawn_trigger:
            return false;
        default: return true;
    }
}

void tint_ground(World& w, bool tinted) {
    for (const Ground& g : grounds)
        if (laid_in_cells(w, g)) w.set_sprite_drawer(g.sprite, tinted ? draw_tinted_ground : draw_ground);
}

void give_ground_drawers(World& w) {
    tint_ground(w, false);
    for (const Element& e : elements)
        if (!drawn_in_play(e.kind)) w.set_sprite_drawer(e.sprite, draw_marker);
}

}  // namespace ritmo
