#include "game/visuals/ground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

// The pictures laid as ground: the block and its look-alikes, and the floor piece.
constexpr int ground_sprites[] = {spr::S_OBJ_0_SOLID, spr::S_PISO_01};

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
// that show; a row that meets the room's bottom (top) edge goes on, cell by cell, to
// the bottom (top) of what shows. Any other block is drawn as it stands, tinted.
void draw_ground(World& w, const Instance&, const DrawSprite& plain) {
    DrawSprite cell = plain;
    cell.blend = multiply(plain.blend, ground_tint(w));
    const SpriteInfo* info = w.sprites().get(plain.sprite);
    if (!info || info->width <= 0 || info->height <= 0 || plain.angle != 0 || !whole(plain.xscale) ||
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
    cell.xscale = cell.yscale = 1;
    for (double j = j0; j < j1; ++j)
        for (double i = i0; i < i1; ++i) {
            cell.x = left + i * cw + info->xorigin;
            cell.y = top + j * ch + info->yorigin;
            w.draw_list().sprite(cell);
        }
}

void draw_marker(World& w, const Instance& inst, const DrawSprite& plain) {
    if (drawn_in_play(inst.kind()) || in_editor_room(w)) w.draw_list().sprite(plain);
}

}  // namespace

Colour ground_tint(World& w) {
    // The tinter sleeps while the game is paused; the ground keeps its tint behind the menu.
    if (!w.exists_including_inactive(k::O_TILES_FONDOS)) return c_white;
    return tile_palette_colour(globals_of(w).color[1]).value_or(c_white);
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
    for (int sprite : ground_sprites) w.set_sprite_drawer(sprite, draw_ground);
    for (const Element& e : elements)
        if (!drawn_in_play(e.kind)) w.set_sprite_drawer(e.sprite, draw_marker);
}

}  // namespace ritmo
