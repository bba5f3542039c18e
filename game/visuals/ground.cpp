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
// with its row: frame f is f + 1 of its cells side by side.
struct Ground {
    int sprite, row;
};
constexpr Ground grounds[] = {{spr::S_OBJ_0_SOLID, spr::S_OBJ_0_SOLID_ROW}, {spr::S_PISO_01, spr::S_PISO_01_ROW}};
constexpr int cells_a_row = 10;

int row_of(int sprite) {
    for (const Ground& g : grounds)
        if (g.sprite == sprite) return g.row;
    return -1;
}

bool in_editor_room(const World& w) { return w.room().name == "R_EDITOR"; }

bool whole(double v) { return v >= 1 && v < 1e6 && v == std::floor(v); }

Colour multiply(Colour a, Colour b) {
    auto ch = [](int x, int y) { return (x * y + 127) / 255; };
    return make_colour_rgb(ch(colour_red(a), colour_red(b)), ch(colour_green(a), colour_green(b)),
                           ch(colour_blue(a), colour_blue(b)));
}

// What may show of the room: the view, or while it is turned the square round its turn.
struct Seen {
    double left, top, right, bottom;
};
Seen seen_of(const View& v) {
    if (v.angle == 0) return {v.x, v.y, v.x + v.width, v.y + v.height};
    const double cx = v.x + v.width / 2, cy = v.y + v.height / 2, r = std::hypot(v.width, v.height) / 2;
    return {cx - r, cy - r, cx + r, cy + r};
}

// A block stretched by whole numbers is its picture once a cell, drawn for the cells
// that show, up to ten cells a picture of its row; a row that meets the room's bottom
// (top) edge goes on, cell by cell, to the bottom (top) of what shows. A block of one
// cell that meets neither edge, and any block not stretched by whole numbers, is drawn
// as it stands, tinted.
void draw_ground(World& w, const Instance&, const DrawSprite& plain) {
    DrawSprite cell = plain;
    cell.blend = multiply(plain.blend, ground_tint(w));
    const SpriteInfo* info = w.sprites().get(plain.sprite);
    const int row = row_of(plain.sprite);
    if (!info || row < 0 || info->width <= 0 || info->height <= 0 || plain.angle != 0 || !whole(plain.xscale) ||
        !whole(plain.yscale)) {
        w.draw_list().sprite(cell);
        return;
    }
    const double cw = info->width, ch = info->height;
    const double left = plain.x - info->xorigin * plain.xscale, top = plain.y - info->yorigin * plain.yscale;
    const double bottom = top + ch * plain.yscale;
    const Room& room = w.room();
    const Seen seen = seen_of(room.view);
    double first_row = 0, end_row = plain.yscale;
    if (bottom >= room.height && seen.bottom > bottom) end_row = std::ceil((seen.bottom - top) / ch);
    if (top <= 0 && seen.top < top) first_row = -std::ceil((top - seen.top) / ch);
    const double i0 = std::max(0.0, std::floor((seen.left - left) / cw));
    const double i1 = std::min(plain.xscale, std::ceil((seen.right - left) / cw));
    const double j0 = std::max(first_row, std::floor((seen.top - top) / ch));
    const double j1 = std::min(end_row, std::ceil((seen.bottom - top) / ch));
    if (i0 >= i1 || j0 >= j1) return;
    if (plain.xscale == 1 && plain.yscale == 1 && j0 == 0 && j1 == 1) {
        w.draw_list().sprite(cell);
        return;
    }
    DrawSprite strip = cell;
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

void draw_marker(World& w, const Instance& inst, const DrawSprite& plain) {
    if (drawn_in_play(inst.kind()) || in_editor_room(w)) w.draw_list().sprite(plain);
}

}  // namespace

Colour ground_tint(World& w) {
    // The tinter sleeps while the game is paused; the ground keeps its tint behind the menu.
    if (!w.exists_including_inactive(k::O_TILES_FONDOS)) return c_white;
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

void give_ground_drawers(World& w) {
    for (const Ground& g : grounds) w.set_sprite_drawer(g.sprite, draw_ground);
    for (const Element& e : elements)
        if (!drawn_in_play(e.kind)) w.set_sprite_drawer(e.sprite, draw_marker);
}

}  // namespace ritmo
