// game/menus/icon_grid.h
// The icon kit's grid: 24 cells, eight across and three down, each showing one icon of
// the chosen tab and standing for that icon's value; the cube tab has six pages, turned
// by two arrows. A cell is known by its position alone; a tap on its overlay makes its
// value the tab's choice and saves all six choices.
#pragma once

#include <optional>

#include "engine/core/instance.h"
#include "game/menus/button.h"
#include "game/menus/icon_kit.h"

namespace ritmo {

inline constexpr int icon_cells = 24;
inline constexpr int icon_pages = 6;
// Overlays above this y lie on the tab row (the cube tab's): a tap there chooses the cube.
inline constexpr double icon_tab_row_bottom = 549;

// The cell standing exactly at (x, y): 1 to 24 in reading order, or 0.
int icon_cell_at(double x, double y);
// Where cell c (1 to 24) stands.
double icon_cell_x(int c);
double icon_cell_y(int c);

// The value cell c stands for on tab `tab` at page `page` (the page counts on the cube
// tab only); nothing for an empty cell, a cell number outside 1 to 24 or a tab outside 1
// to 6, and on the cube tab for a page outside 1 to 6.
std::optional<double> icon_cell_value(double tab, double page, int c);

// The page after (+1) or before (-1) `page`, wrapping 6 to 1 and 1 to 6; a page outside
// 1 to 6 stays as it is.
double turned_icon_page(double page, int by);

// A grid cell, or (at x 0) the seed that makes the 24 cells and hides itself. Each makes
// its pick overlay at its own spot; every step a cell takes its scale, picture and frame
// from the chosen tab, the page and its number.
class CUBO_01 : public Kind<CUBO_01, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// The pick overlay: on every release over it, the cube tab if it lies on the tab row,
// then the cell's value as the tab's choice, the six choices saved, the selectors re-made.
class O_ILUSION_ICONOS_01 : public Kind<O_ILUSION_ICONOS_01, IconOverlay> {
public:
    void on_pointer_released(int button) override;
    static void add_collisions(CollisionTable& t);
};

// The page arrows, shown and acting only on the cube tab: the pressed look, no lock, the
// page turned one step after the release.
class IconPageArrow : public MenuButton {
public:
    void on_pointer_held(int button) override;
    void on_pointer_released(int button) override;

protected:
    ButtonOptions options() const override { return {.release = Release::next_step, .gate = Gate::none}; }
    void each_step() override;
    void act() override;
    virtual int by() const = 0;
};
class O_LEFT_ICONS : public Kind<O_LEFT_ICONS, IconPageArrow> {
protected:
    int picture() const override;
    int by() const override { return -1; }
};
class O_RIGTH_ICONS : public Kind<O_RIGTH_ICONS, IconPageArrow> {
protected:
    int picture() const override;
    int by() const override { return 1; }
};

}  // namespace ritmo
