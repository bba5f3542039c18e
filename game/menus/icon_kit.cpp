#include "game/menus/icon_kit.h"

#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/kinds/icon_kit.h"
#include "game/state/sprites/menus.h"
#include "game/state/vehicles.h"
#include "game/visuals/icon_frame.h"

namespace ritmo {

namespace {

// From left to right the row reads UFO, ship, cube, ball, wave, swing.
constexpr IconTab tabs[] = {
    {1, k::O_CUBOS_SELECTOR, k::O_ILUSION_ICONOS_01, 860, 360, 1.5, Label::cube_tab},
    {2, k::O_NAVES_SELECTOR, k::O_ILUSION_ICONOS_02, 585, 360, 1.3, Label::ship_tab},
    {3, k::O_UFO_SELECTOR, k::O_ILUSION_ICONOS_03, 285, 360, 1.5, Label::ufo_tab},
    {4, k::O_BALLS_SELECTOR, k::O_ILUSION_ICONOS_04, 1086, 360, 1.5, Label::ball_tab},
    {5, k::O_WAVES_SELECTOR, k::O_ILUSION_ICONOS_05, 1336, 360, 2, Label::wave_tab},
    {6, k::O_SWINGS_SELECTOR, k::O_ILUSION_ICONOS_06, 1586, 360, 1.5, Label::swing_tab},
};

constexpr double ball_turn = -6;      // degrees a step, clockwise
constexpr double marker_y = 355;      // 5 px above the selectors' centres
constexpr double marker_turn = 1;     // degrees a step, counterclockwise
// Below this the cube preview holds its picture still even for a value the lookup
// refuses; the specials start at 1000.
constexpr double cube_still_below = 999;

// A tab's number is its vehicle's.
const VehicleRow& row_of(const IconTab& t) { return *vehicle_of_number(t.tab); }

}  // namespace

const IconTab* icon_tabs(int& count) {
    count = static_cast<int>(std::size(tabs));
    return tabs;
}

const IconTab* icon_tab(double tab) {
    for (const IconTab& t : tabs)
        if (real_eq(tab, t.tab)) return &t;
    return nullptr;
}

const IconTab* icon_tab_of_kind(int kind) {
    for (const IconTab& t : tabs)
        if (kind == t.selector || kind == t.overlay) return &t;
    return nullptr;
}

double* icon_choice(Globals& g, int tab) {
    const IconTab* t = icon_tab(tab);
    return t ? row_of(*t).choice(g) : nullptr;
}

void choose_icon_tab(World& w, int tab) {
    Globals& g = globals_of(w);
    g.selection[0] = tab;
    g.sprites[0] = 1;
}

void remake_selectors(World& w) {
    for (const IconTab& t : tabs) {
        std::vector<Instance*> selectors;
        w.with(t.selector, [&](Instance& s) { selectors.push_back(&s); });
        for (Instance* s : selectors) {
            const double sx = s->x, sy = s->y;
            w.with(t.overlay, [&](Instance& o) {
                if (static_cast<double>(o.x) == sx && static_cast<double>(o.y) == sy) o.destroy();
            });
            s->destroy();
        }
    }
    for (const IconTab& t : tabs) w.create_instance(t.selector, t.x, t.y);
}

// ---- selectors ----

void IconSelector::on_create() {
    const IconTab* t = icon_tab_of_kind(kind());
    if (!t) return;
    sprite_index = row_of(*t).sheet;
    image_index = 0;
    image_angle = 0;
    image_speed = 0;
    image_xscale = t->scale;
    image_yscale = t->scale;
    world().create_instance(t->overlay, x, y);
}

void IconSelector::on_step() {
    const IconTab* t = icon_tab_of_kind(kind());
    if (!t) return;
    const double v = *icon_choice(globals_of(*this), t->tab);
    // The kit shows the first of each swing pair, whatever the gravity.
    const auto p = vehicle_picture(t->tab, v, 1);
    if (!p) {
        if (row_of(*t).vehicle == Vehicle::cube && v < cube_still_below) image_speed = 0;
        return;
    }
    sprite_index = p->sprite;
    if (p->frame) image_index = *p->frame;
    image_speed = p->speed;
    if (row_of(*t).vehicle == Vehicle::ball) image_angle = static_cast<double>(image_angle) + ball_turn;
}

void IconSelector::on_pointer_released(int button) {
    if (button != 1) return;
    if (const IconTab* t = icon_tab_of_kind(kind())) choose_icon_tab(world(), t->tab);
}

// ---- overlays ----

void IconOverlay::on_create() {
    sprite_index = spr::S_ILUSION_ICONOS;
    image_speed = 0;
}

void TabOverlay::on_pointer_released(int button) {
    if (button != 1) return;
    if (const IconTab* t = icon_tab_of_kind(kind())) choose_icon_tab(world(), t->tab);
}

// ---- marker, title, panel ----

void O_DECO_ICONOS_01::on_create() {
    sprite_index = spr::S_DECO_ICONOS_01;
    image_speed = 0;
    depth = 10;   // behind the selector it rings
}

void O_DECO_ICONOS_01::on_step() {
    y = marker_y;
    if (const IconTab* t = icon_tab(globals_of(*this).selection[0]))
        if (const Instance* s = world().first(t->selector)) x = static_cast<double>(s->x);
    image_angle = static_cast<double>(image_angle) + marker_turn;
}

int O_TITULOS_ICONOS::picture() const { return spr::S_TITULOS_ICONOS; }

void O_TITULOS_ICONOS::on_step() {
    if (const IconTab* t = icon_tab(globals_of(*this).selection[0])) image_index = t->tab - 1;
}

// The words follow the frame shown, so a tab number outside 1 to 6 keeps both.
Label O_TITULOS_ICONOS::label_now() const {
    const int frame = static_cast<int>(static_cast<double>(image_index));
    return frame >= 0 && frame < static_cast<int>(std::size(tabs)) ? tabs[frame].title : Label::none;
}

void O_FONDO_ICONOS_XD::on_create() {
    sprite_index = spr::S_FONDO_ICONOS_XD;
    mask_index = spr::S_FONDO_ICONOS_AREA;
    image_speed = 0;
    depth = 100;   // under every control of the kit
}

void O_FONDO_ICONOS_XD::on_pointer_released(int button) {
    if (button == 1) globals_of(*this).sprites[0] = 1;
}

}  // namespace ritmo
