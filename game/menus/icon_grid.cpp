#include "game/menus/icon_grid.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/kinds/icon_kit.h"
#include "game/state/sprites/menus.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr int columns = 8;
constexpr double first_x = 450, step_x = 150;
constexpr double first_y = 670, step_y = 125;
constexpr double seed_x = 0;

// The object number the pick overlay's contact rule names. No kind carries it, so the
// rule is there for the day one does and never fires before.
constexpr int unidentified_kind = 430;
constexpr double touched_scale = 2;

struct TabGrid {
    double scale;
    int cells;   // cells 1..cells hold the values 1..cells; the rest are empty
};
// Tabs 1 to 6, each drawn from its vehicle's sheet; the cube's cells are by page (below).
constexpr TabGrid grids[] = {
    {1, icon_cells}, {0.75, 23}, {0.75, 9}, {1.1, icon_cells}, {1.5, 7}, {1.2, 10},
};
constexpr int specials[] = {spr::S_CUBO_ESPECIAL_01, spr::S_CUBO_ESPECIAL_02, spr::S_CUBO_ESPECIAL_03,
                            spr::S_CUBO_ESPECIAL_04, spr::S_CUBO_ESPECIAL_05};
// The cube's last page: five regular cubes after the 120 of pages 1 to 5, then the five
// specials; the rest of the page is empty.
constexpr int last_page_regulars = 5;
constexpr int last_page_specials = 5;
constexpr double special_step = 1000;

const TabGrid* grid_of(double tab) {
    for (int t = 1; t <= 6; ++t)
        if (real_eq(tab, t)) return &grids[t - 1];
    return nullptr;
}

int whole_page(double page) {
    for (int p = 1; p <= icon_pages; ++p)
        if (real_eq(page, p)) return p;
    return 0;
}

// The vehicle of a tab: a tab's number is its vehicle's.
bool tab_is(double tab, Vehicle v) { return real_eq(tab, vehicle_row(v).number); }

bool special_cell(double tab, double page, int c) {
    return tab_is(tab, Vehicle::cube) && whole_page(page) == icon_pages && c > last_page_regulars &&
           c <= last_page_regulars + last_page_specials;
}

}  // namespace

int icon_cell_at(double x, double y) {
    for (int c = 1; c <= icon_cells; ++c)
        if (x == icon_cell_x(c) && y == icon_cell_y(c)) return c;
    return 0;
}

double icon_cell_x(int c) { return first_x + step_x * ((c - 1) % columns); }
double icon_cell_y(int c) { return first_y + step_y * ((c - 1) / columns); }

std::optional<double> icon_cell_value(double tab, double page, int c) {
    const TabGrid* grid = grid_of(tab);
    if (!grid || c < 1 || c > icon_cells) return std::nullopt;
    if (!tab_is(tab, Vehicle::cube)) return c <= grid->cells ? std::optional<double>(c) : std::nullopt;
    const int p = whole_page(page);
    if (p == 0) return std::nullopt;
    if (p < icon_pages) return icon_cells * (p - 1) + c;
    if (c <= last_page_regulars) return icon_cells * (icon_pages - 1) + c;
    if (c <= last_page_regulars + last_page_specials) return special_step * (c - last_page_regulars);
    return std::nullopt;
}

double turned_icon_page(double page, int by) {
    const int p = whole_page(page);
    if (p == 0) return page;
    return (p - 1 + by + icon_pages) % icon_pages + 1;
}

// ---- cells ----

void CUBO_01::on_create() {
    sprite_index = vehicle_row(Vehicle::cube).sheet;
    image_index = 1;
    image_speed = 0;
    world().create_instance(k::O_ILUSION_ICONOS_01, x, y);
    if (static_cast<double>(x) != seed_x) return;
    for (int c = 1; c <= icon_cells; ++c) world().create_instance(k::CUBO_01, icon_cell_x(c), icon_cell_y(c));
    visible = false;
}

void CUBO_01::on_step() {
    const int c = icon_cell_at(x, y);
    if (c == 0) return;
    const Globals& g = globals_of(*this);
    const double tab = g.selection[0], page = g.sprites[0];
    const TabGrid* grid = grid_of(tab);
    if (!grid) return;
    image_xscale = grid->scale;
    image_yscale = grid->scale;
    if (special_cell(tab, page, c)) {
        // The specials play on from wherever their frame stands.
        sprite_index = specials[c - last_page_regulars - 1];
        image_speed = 1;
        return;
    }
    sprite_index = vehicle_of_number(tab)->sheet;
    image_speed = 0;
    const std::optional<double> v = icon_cell_value(tab, page, c);
    if (!v) {
        sprite_index = spr::S_VACIO;
        return;
    }
    // Each swing icon is a pair of frames; the grid shows the first.
    image_index = tab_is(tab, Vehicle::swing) ? 2 * *v - 1 : *v;
}

// ---- the pick ----

void O_ILUSION_ICONOS_01::add_collisions(CollisionTable& t) {
    t.on(unidentified_kind, [](Instance& self, Instance&) {
        self.image_xscale = touched_scale;
        self.image_yscale = touched_scale;
    });
}

void O_ILUSION_ICONOS_01::on_pointer_released(int button) {
    if (button != 1) return;
    World& w = world();
    Globals& g = globals_of(w);
    if (y < icon_tab_row_bottom) choose_icon_tab(w, 1);
    const int tab = static_cast<int>(std::lround(g.selection[0]));
    if (const auto v = icon_cell_value(g.selection[0], g.sprites[0], icon_cell_at(x, y)))
        if (double* choice = icon_choice(g, tab)) *choice = *v;
    save_icon_choices(w);
    // Last: the re-making removes the cube tab's overlay, which may be this one.
    remake_selectors(w);
}

// ---- page arrows ----

namespace {
bool on_cube_tab(const Instance& i) { return real_eq(globals_of(const_cast<Instance&>(i)).selection[0], 1); }
}  // namespace

void IconPageArrow::each_step() { visible = on_cube_tab(*this); }

void IconPageArrow::on_pointer_held(int button) {
    if (on_cube_tab(*this)) MenuButton::on_pointer_held(button);
}

void IconPageArrow::on_pointer_released(int button) {
    if (on_cube_tab(*this)) MenuButton::on_pointer_released(button);
}

void IconPageArrow::act() {
    if (!on_cube_tab(*this)) return;
    double& page = globals_of(*this).sprites[0];
    page = turned_icon_page(page, by());
}

int O_LEFT_ICONS::picture() const { return spr::S_LEFT_ICONS; }
int O_RIGTH_ICONS::picture() const { return spr::S_RIGTH_ICONS; }

}  // namespace ritmo
