/*
 * Flips the practice flag and restarts the room, for the pause screen's toggle and for a placed
 * button. The button's room position follows the view each step to take the pointer, while its
 * picture is drawn at a fixed screen point, with the frame read from the flag.
 */
#include "game/levelflow/practice_toggle.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// From the view's corner, and on the screen layer: the pause toggle's point at zoom 1.
constexpr double place_x = 111, place_y = 250;
constexpr double held_size = 1.1;
constexpr int left_button = 1;

void size_to(Instance& i, double size) {
    i.image_xscale = size;
    i.image_yscale = size;
}

double practice_frame(const Instance& i) { return real_eq(globals_of(i).practixd[0], 1) ? 1 : 0; }

}  // namespace

void switch_practice(World& w) {
    Globals& g = globals_of(w);
    // Any value other than 1 counts as off and becomes 1.
    g.practixd[0] = real_eq(g.practixd[0], 1) ? 0 : 1;
    w.restart_room();
}

void P_PRATICE_new::on_create() {
    sprite_index = spr::S_PRACTICE;
    image_speed = 0;
}

void P_PRATICE_new::on_step() {
    const View& v = world().room().view;
    x = v.x + place_x;
    y = v.y + place_y;
    image_index = practice_frame(*this);
}

void P_PRATICE_new::on_pointer_pressed(int button) {
    if (button == left_button) size_to(*this, held_size);
}

void P_PRATICE_new::on_pointer_held(int button) {
    if (button == left_button) size_to(*this, held_size);
}

void P_PRATICE_new::on_pointer_leave() { size_to(*this, 1); }

// Runs for a release anywhere, so the button cannot stay enlarged.
void P_PRATICE_new::on_global_pointer_released(int button) {
    if (button == left_button) size_to(*this, 1);
}

void P_PRATICE_new::on_pointer_released(int button) {
    // The switch waits for the release; a press alone only enlarges the button.
    if (button == left_button) switch_practice(world());
}

void P_PRATICE_new::on_draw_screen() {
    world().draw_list().sprite(
        DrawSprite{spr::S_PRACTICE, practice_frame(*this), place_x, place_y, image_xscale, image_yscale, 0, c_white, 1});
}

}  // namespace ritmo
