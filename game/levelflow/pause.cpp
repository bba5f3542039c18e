#include "game/levelflow/pause.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

// Where the button takes the pointer, from the view's corner at zoom factor 1, and where
// it is drawn on the screen layer.
constexpr double pointer_x = 860, pointer_y = 29;
constexpr double drawn_x = 850, drawn_y = 29;
constexpr double pressed_size = 1.1;

// The editor room has a pause button of its own kind's look but no pause screen.
bool in_editor(const World& w) { return w.room().name == "R_EDITOR"; }

void size_to(Instance& i, double size) {
    i.image_xscale = size;
    i.image_yscale = size;
}

}  // namespace

void open_pause_screen(World& w, const Instance& pause_button) {
    globals_of(w).pause = 1;
    for (int kind : paused_kinds) w.deactivate_kind(kind);
    for (const VehicleRow& v : vehicles()) w.deactivate_kind(v.body);
    for (int kind : {k::P_CAPA_XD, k::P_PLAY, k::P_MENU, k::P_RESET, k::P_PRATICE})
        w.create_instance(kind, pause_button.x, pause_button.y);
    w.audio().pause_all();
}

void O_PAUSE::on_create() {
    sprite_index = spr::S_PAUSE;
    globals_of(*this).pause = 0;
}

// The corner is scaled with the view, as the buttons' places are, so the pointer area
// lies under the picture at every zoom (unscaled, at the zoom of 0.7 it would lie
// outside the view, and neither pointer nor touch could pause).
void O_PAUSE::on_step() {
    const View& v = world().room().view;
    const double zoom = globals_of(*this).zoomalv;
    x = v.x + std::round(pointer_x * zoom);
    y = v.y + std::round(pointer_y * zoom);
}

void O_PAUSE::on_pointer_pressed(int button) {
    if (button != 1 || in_editor(world())) return;
    size_to(*this, pressed_size);
    if (not_paused(globals_of(*this))) open_pause_screen(world(), *this);
}

void O_PAUSE::on_pointer_held(int button) {
    if (button == 1) size_to(*this, pressed_size);
}

void O_PAUSE::on_pointer_leave() { size_to(*this, 1); }

void O_PAUSE::on_global_pointer_released(int button) {
    if (button == 1) size_to(*this, 1);
}

// The buttons the screen makes here hear nothing of this release: a second one is
// needed to leave by the keys.
void O_PAUSE::on_key_released(Key key) {
    if (key != Key::escape && key != Key::backspace) return;
    if (in_editor(world()) || !not_paused(globals_of(*this))) return;
    open_pause_screen(world(), *this);
}

void O_PAUSE::on_draw_screen() {
    world().draw_list().sprite(
        DrawSprite{spr::S_PAUSE, 0, drawn_x, drawn_y, image_xscale, image_yscale, 0, c_white, 1});
}

}  // namespace ritmo
