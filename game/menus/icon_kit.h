// game/menus/icon_kit.h
// The icon kit O_MENU_ICONOS_XD: a row of six tabs, one per vehicle with a choice, each
// a live preview of the vehicle's icon with a tap overlay on it; the turning marker and
// the title of the chosen tab; the background panel. Below them the grid of 24 cells
// (icon_grid.h), whose overlays make the pick. Nothing here has a lock or a curtain: the
// kit acts at once, also while the opening curtain runs.
#pragma once


#include "engine/core/instance.h"
#include "game/menus/button.h"
#include "game/state/globals.h"

namespace ritmo {

// One tab: its number (the vehicle's, 1 cube .. 6 swing), its selector and overlay kinds,
// its spot and the scale its preview is drawn at.
struct IconTab {
    int tab;
    int selector, overlay;
    double x, y, scale;
    Label title;
};

// The six tabs in the order the selectors are made: cube, ship, UFO, ball, wave, swing.
const IconTab* icon_tabs(int& count);
// The row of tab `tab` (1 to 6); nullptr for any other number.
const IconTab* icon_tab(double tab);
// The tab whose selector or overlay is `kind`; nullptr for another kind.
const IconTab* icon_tab_of_kind(int kind);
// The choice that tab `tab` dresses (g.cubosnew[0] for 1 .. g.swingnew[0] for 6).
double* icon_choice(Globals& g, int tab);

// Chooses a tab: the page goes back to 1.
void choose_icon_tab(World& w, int tab);

// Removes every selector with the overlay that it made (the one of its overlay kind at
// its own spot), then makes the six anew at their spots, cube first; each new one makes
// its overlay, so each spot holds one selector and one overlay whatever came before.
void remake_selectors(World& w);

// A tab selector: its vehicle's current choice, shown every step as the vehicle shows it
// in play (the swing's first frame of each pair); the ball's turns. A release over it
// chooses its tab. Its creation takes its scale and makes its overlay at its spot.
class IconSelector : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_released(int button) override;
};
class O_CUBOS_SELECTOR : public Kind<O_CUBOS_SELECTOR, IconSelector> {};
class O_NAVES_SELECTOR : public Kind<O_NAVES_SELECTOR, IconSelector> {};
class O_UFO_SELECTOR : public Kind<O_UFO_SELECTOR, IconSelector> {};
class O_BALLS_SELECTOR : public Kind<O_BALLS_SELECTOR, IconSelector> {};
class O_WAVES_SELECTOR : public Kind<O_WAVES_SELECTOR, IconSelector> {};
class O_SWINGS_SELECTOR : public Kind<O_SWINGS_SELECTOR, IconSelector> {};

// The tap area over a tab (and, for the cube's, over each cell: the pick, icon_grid.h).
// Never drawn.
class IconOverlay : public Instance {
public:
    void on_create() override;
    void on_draw() override {}
};
// The overlays of the ship .. swing tabs: a release over one chooses its tab.
class TabOverlay : public IconOverlay {
public:
    void on_pointer_released(int button) override;
};
class O_ILUSION_ICONOS_02 : public Kind<O_ILUSION_ICONOS_02, TabOverlay> {};
class O_ILUSION_ICONOS_03 : public Kind<O_ILUSION_ICONOS_03, TabOverlay> {};
class O_ILUSION_ICONOS_04 : public Kind<O_ILUSION_ICONOS_04, TabOverlay> {};
class O_ILUSION_ICONOS_05 : public Kind<O_ILUSION_ICONOS_05, TabOverlay> {};
class O_ILUSION_ICONOS_06 : public Kind<O_ILUSION_ICONOS_06, TabOverlay> {};

// The marker: on the chosen tab's selector, 5 px above its centre, turning a degree a step.
class O_DECO_ICONOS_01 : public Kind<O_DECO_ICONOS_01, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// The title: a frame per tab, with the tab's words in the chosen language.
class O_TITULOS_ICONOS : public Kind<O_TITULOS_ICONOS, MenuPicture> {
public:
    void on_step() override;

protected:
    int picture() const override;
    Label label_now() const override;
};

// The background panel: drawn behind the whole kit, but its tap area is only the band
// between the tabs and the grid, since a release over it turns the cube tab back to page 1
// at once, before an arrow's turn or a cell's pick could read the page.
class O_FONDO_ICONOS_XD : public Kind<O_FONDO_ICONOS_XD, Instance> {
public:
    void on_create() override;
    void on_pointer_released(int button) override;
};

}  // namespace ritmo
