#include "game/editor/palette.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/menus/button.h"
#include "game/state/assets.h"
#include "game/state/elements.h"
#include "game/state/globals.h"
#include "game/state/kinds/editor.h"
#include "game/state/run_state.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

constexpr double arrow_nudge = 10;
constexpr double anchor_x = 711, anchor_y = 50;

// The row a seed's y starts; -1 for any other y.
int seed_row(double y) {
    for (int r = 0; r < 3; ++r)
        if (real_eq(y, palette_seed_y[r])) return r;
    return -1;
}

}  // namespace

void build_palette(World& w, double at_x, double at_y) {
    for (double y : palette_seed_y) w.create_instance(k::E_CREA_COSAS, palette_seed_x, y);
    w.create_instance(k::obj_flecha_der, 1400, 600);
    w.create_instance(k::obj_flecha_izq, 1350, 600);
    w.create_instance(k::obj_shareBtn, 0, 600);
    w.create_instance(k::E_CAMERA, at_x, at_y);
}

// A cell takes its frame only at an exact seed position: the chain from a seed stands on
// the 50 px steps, and a cell made anywhere else is a blank one.
void E_CREA_COSAS::on_create() {
    sprite_index = spr::S_EDITOR_PALETTE;
    image_speed = 0;
    depth = editor_control_depth;
    image_index = 0;
    const int r = seed_row(y);
    if (r < 0) return;
    const double c = (x - palette_seed_x) / editor_cell;
    if (c >= 0 && c <= palette_columns - 1 && real_eq(c, std::floor(c))) image_index = palette_columns * r + c + 1;
    if (x < palette_last_x - 1) world().create_instance(k::E_CREA_COSAS, x + editor_cell, y);
}

void E_CREA_COSAS::on_step() { show_pinned(*this, editing(globals_of(*this))); }

void E_CREA_COSAS::on_end_step() {
    const int cell = static_cast<int>(image_index);
    if (cell < 1 || cell > palette_cells) return;
    const int r = (cell - 1) / palette_columns, c = (cell - 1) % palette_columns;
    x = view_left(world()) + palette_view_x + editor_cell * c;
    y = view_top(world()) + palette_view_y + editor_cell * r;
}

// Cells 23 and 24 and the blank cells offer nothing: the selection stays.
void E_CREA_COSAS::on_pointer_released(int button) {
    if (button != 1) return;
    const int kind = palette_kind(static_cast<int>(image_index));
    if (kind != k::NONE) globals_of(*this).selected = kind;
}

int obj_flecha_der::picture() const { return spr::S_EDITOR_ARROW_RIGHT; }
void obj_flecha_der::on_pointer_held(int button) {
    if (button == 1) x = x + arrow_nudge;
}

int obj_flecha_izq::picture() const { return spr::S_EDITOR_ARROW_LEFT; }
void obj_flecha_izq::on_pointer_held(int button) {
    if (button == 1) x = x - arrow_nudge;
}

void E_CAMERA::on_step() {
    x = view_left(world()) + anchor_x;
    y = view_top(world()) + anchor_y;
}

}  // namespace ritmo
