/*
 * Runs the shared life of a menu button, with options() asked again in each handler so that a
 * class may vary its answer. A release over the button restores its look, asks gate_open() and
 * passes to honour(), which calls act() at once, sets timer 0 to call it later, or does nothing.
 * Back buttons reach the same gate and honour() from their keys. Actions that change screen can
 * use enter() for the opening curtain and the room change together.
 */
#include "game/menus/button.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "engine/draw/sprites.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

constexpr double story_row_y = 540;
// A button of the other story page is parked here rather than destroyed, so it can come back when
// g.storyselect changes.
constexpr double off_screen_y = -2000;
// The one back picture every back button draws, wherever its own area lies.
constexpr double back_picture_x = 157;
constexpr double back_picture_y = 62;

// Returns the address so that the held handler can write the chosen global; Badge::none gives
// nullptr, and nothing is written.
double* badge_global(Globals& g, Badge b) {
    switch (b) {
        case Badge::lugarmodes: return &g.lugarmodes;
        case Badge::lugar: return &g.lugar;
        case Badge::lugarclassic: return &g.lugarclassic;
        case Badge::none: break;
    }
    return nullptr;
}

}  // namespace

double view_left(const World& w) { return w.room().view.x; }
double view_top(const World& w) { return w.room().view.y; }

void MenuButton::on_create() {
    sprite_index = picture();
    image_speed = 0;
    const ButtonOptions o = options();
    set_scale(o.scale);
    // Pinned at creation as well as in on_step, so the button's area is in place before its first
    // step.
    if (o.back) {
        x = view_left(world()) + o.pin_x;
        y = view_top(world()) + o.pin_y;
    }
}

void MenuButton::set_scale(double s) {
    image_xscale = s;
    image_yscale = s;
    image_angle = 0;
}

bool MenuButton::gate_open() const {
    const Globals& g = globals_of(*this);
    const bool unlocked = real_eq(g.mensajes[0], 0);
    switch (options().gate) {
        case Gate::lock: return unlocked;
        case Gate::story: return real_gt(g.story[1], 0) && unlocked;
        // Exactly opaque is required: at 0.99 the button still refuses.
        case Gate::fade: return static_cast<double>(image_alpha) == 1.0;
        case Gate::screen: return !real_eq(g.room_estable, 3) && unlocked;
        case Gate::none: return true;
    }
    return false;
}

void MenuButton::place_curtain(int kind) {
    if (options().curtains == Corner::view) world().create_instance(kind, view_left(world()), view_top(world()));
    else world().create_instance(kind, 0, 0);
}

void MenuButton::open_curtain() { place_curtain(k::OPEN); }

void MenuButton::enter(std::string_view room) {
    // Tested before the curtain is made, so an unknown room doesn't leave an opening curtain over
    // a screen that stays.
    if (world().room_index(room) < 0) return;
    open_curtain();
    world().goto_room(room);
}

// Runs in the release-over event, and for the back buttons in the key release: the
// curtain's creation takes the lock at once, so every later release test of this step,
// on this button or another, finds it held.
void MenuButton::honour() {
    const ButtonOptions o = options();
    switch (o.release) {
        case Release::inert: return;
        case Release::at_once: act(); return;
        case Release::next_step: alarm[0] = 1; return;
        case Release::delayed: alarm[0] = o.delay_steps; return;
        case Release::curtain:
            place_curtain(k::CLOSE);
            alarm[0] = menu_leave_steps;
            return;
    }
}

void MenuButton::on_step() {
    const ButtonOptions o = options();
    const Globals& g = globals_of(*this);
    // Pinned again each step, so the area that takes the press follows a moving view.
    if (o.back) {
        x = view_left(world()) + o.pin_x;
        y = view_top(world()) + o.pin_y;
    }
    if (o.black_while_gated) {
        // Values of g.story[1] other than 0 and 1 keep the last tint.
        if (real_eq(g.story[1], 0)) image_blend = c_black;
        else if (real_eq(g.story[1], 1)) image_blend = c_white;
    }
    if (o.story_page != 0) y = real_eq(g.storyselect, o.story_page) ? story_row_y : off_screen_y;
    // Comes last, so a class's own rule can override those above and the scale left by the pointer
    // events.
    each_step();
}

// Timer 0 is reserved for act(); a class with further timers must use other numbers and handle
// them in other_timer().
void MenuButton::on_timer(int n) {
    if (n == 0) act();
    else other_timer(n);
}

void MenuButton::on_key_released(Key key) {
    if (!options().back || (key != Key::escape && key != Key::backspace)) return;
    if (gate_open()) honour();
}

void MenuButton::on_pointer_held(int button) {
    if (button != 1) return;
    const ButtonOptions o = options();
    // Worked out from the resting scale, not the current one, so repeated held events don't add
    // up: 0.8 at rest stays at 0.88.
    set_scale(o.scale * menu_held_scale);
    if (o.cyan_while_held) {
        image_blend = c_aqua;
        image_alpha = 1;
    }
    if (double* badge = badge_global(globals_of(*this), o.badge)) *badge = o.badge_value;
}

void MenuButton::on_pointer_leave() {
    set_scale(options().scale);
    if (options().cyan_while_held) {
        image_blend = c_white;
        image_alpha = 1;
    }
}

// Restores the look wherever the pointer is let go, but never acts; acting belongs to
// on_pointer_released.
void MenuButton::on_global_pointer_released(int button) {
    if (button != 1) return;
    on_pointer_leave();
}

void MenuButton::on_pointer_released(int button) {
    if (button != 1) return;
    // Done before the gate is asked, so a refused release also ends the swell.
    on_pointer_leave();
    if (gate_open()) honour();
}

void MenuButton::on_draw() {
    World& w = world();
    if (options().back) {
        // Scale 1 is passed instead of image_xscale, so the swell doesn't show. With the view at
        // (100, 50) the picture stands at (257, 112).
        w.draw_list().sprite(DrawSprite{spr::S_BACK, image_index, view_left(w) + back_picture_x,
                                        view_top(w) + back_picture_y, 1, 1, 0, c_white, 1});
        return;
    }
    draw_self();
    // Words keep dark on a button drawn black, so the gated ones still read.
    const unsigned ink = static_cast<Colour>(image_blend) == c_black ? make_colour_rgb(90, 90, 90) : c_white;
    // The words take the button's own scale and opacity, so they swell and fade with the picture.
    draw_label(w, label_now(), x, y, image_xscale, ink, image_alpha, false, label_room(*this));
}

void MenuPicture::on_create() {
    sprite_index = picture();
    image_speed = 0;
}

void MenuPicture::on_draw() {
    draw_self();
    draw_label(world(), label_now(), x, y, image_xscale, c_white, image_alpha, false, label_room(*this));
}

}  // namespace ritmo
