#include "game/menus/options.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "game/menus/labels.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// The frames of each strip: as the table of the settings has them, except that the
// lasers' pair is the low-detail toggle's 6 and 7 in a strip of its own, so the two
// settings never look alike.
constexpr ToggleRule effects_rule{0, 1, 0, 1, true, 0, "Anillos y estelas", "Rings and trails"};
constexpr ToggleRule decorations_rule{0, 1, 2, 3, true, 2, "Decoraciones", "Decorations"};
constexpr ToggleRule particles_rule{1, 0, 4, 5, true, 4, "Partículas", "Particles"};
constexpr ToggleRule low_detail_rule{0, 1, 6, 7, false, 7, "Bajo detalle", "Low detail"};
constexpr ToggleRule lasers_rule{0, 1, 6, 7, true, 6, "Láseres de fondo", "Background lasers"};
constexpr ToggleRule sound_rule{0, 1, 8, 9, true, 8, "Sonido y música", "Sound and music"};
constexpr ToggleRule frame_rate_rule{60, 30, 10, 11, true, -1, "Pasos por segundo", "Steps per second"};

// Where the words stand on a 620 px plate: between the sign at its left end and the switch.
constexpr double words_dx = -50, name_dy = -18, state_dy = 28, words_width = 300;

}  // namespace

void OptionToggle::on_create() {
    sprite_index = picture();
    image_speed = 0;
    image_xscale = 1;
    image_yscale = 1;
}

// A value outside the pair (a hand-edited file) picks no frame: the last one stays.
void OptionToggle::on_step() {
    const ToggleRule& r = rule();
    const double v = setting(globals_of(*this));
    if (real_eq(v, r.first)) image_index = r.frame_first;
    else if (real_eq(v, r.second)) image_index = r.frame_second;
}

void OptionToggle::rest() {
    if (!rule().swells) return;
    image_xscale = 1;
    image_yscale = 1;
}

void OptionToggle::on_pointer_held(int button) {
    if (button != 1 || !rule().swells) return;
    image_xscale = toggle_held_scale;
    image_yscale = toggle_held_scale;
}

void OptionToggle::on_pointer_leave() { rest(); }

void OptionToggle::on_global_pointer_released(int button) {
    if (button == 1) rest();
}

void OptionToggle::on_pointer_released(int button) {
    if (button != 1) return;
    rest();
    const ToggleRule& r = rule();
    double& v = setting(globals_of(*this));
    if (real_eq(v, r.first)) v = r.second;
    else if (real_eq(v, r.second)) v = r.first;
}

void OptionToggle::on_draw() {
    draw_self();
    World& w = world();
    const ToggleRule& r = rule();
    const bool spanish = real_eq(globals_of(w).lenguaje, 1);
    const double s = image_xscale;
    draw_menu_text(w, spanish ? r.spanish : r.english, x + words_dx * s, y + name_dy * s, s * 0.85, 0xFFFFFF, 1, false,
                   words_width * s);
    // The words follow the frame shown, not the value, so they never say more than the
    // picture does about a value outside the pair.
    std::string_view state;
    const int frame = static_cast<int>(image_index);
    if (r.on_frame < 0) {
        if (frame == r.frame_first) state = spanish ? "60 por segundo" : "60 a second";
        else if (frame == r.frame_second) state = spanish ? "30 por segundo" : "30 a second";
    } else if (frame == r.frame_first || frame == r.frame_second) {
        const bool on = frame == r.on_frame;
        state = spanish ? (on ? "Sí" : "No") : (on ? "On" : "Off");
    }
    draw_menu_text(w, state, x + words_dx * s, y + state_dy * s, s * 0.8, make_colour_rgb(255, 224, 112), 1, false, words_width * s);
}

double& O_BRUNDLE_DECO::setting(Globals& g) const { return g.dash[0]; }
const ToggleRule& O_BRUNDLE_DECO::rule() const { return effects_rule; }
int O_BRUNDLE_DECO::picture() const { return spr::S_BRUNDLE_DECO; }

double& O_QUILLON_DECO::setting(Globals& g) const { return g.quillon[0]; }
const ToggleRule& O_QUILLON_DECO::rule() const { return decorations_rule; }
int O_QUILLON_DECO::picture() const { return spr::S_QUILLON_DECO; }

double& O_PARTICLES_DECO::setting(Globals& g) const { return g.particulitas[0]; }
const ToggleRule& O_PARTICLES_DECO::rule() const { return particles_rule; }
int O_PARTICLES_DECO::picture() const { return spr::S_PARTICLES_DECO; }

double& O_LOW_DETAIL_DECO::setting(Globals& g) const { return g.pobre[0]; }
const ToggleRule& O_LOW_DETAIL_DECO::rule() const { return low_detail_rule; }
int O_LOW_DETAIL_DECO::picture() const { return spr::S_LOW_DETAIL_DECO; }

double& O_RTX_DECO::setting(Globals& g) const { return g.rtx[0]; }
const ToggleRule& O_RTX_DECO::rule() const { return lasers_rule; }
int O_RTX_DECO::picture() const { return spr::S_RTX_DECO; }

double& O_SOUNDS_DECO::setting(Globals& g) const { return g.sonido[0]; }
const ToggleRule& O_SOUNDS_DECO::rule() const { return sound_rule; }
int O_SOUNDS_DECO::picture() const { return spr::S_SOUNDS_DECO; }

double& O_ANIMATED::setting(Globals& g) const { return g.sistemafps; }
const ToggleRule& O_ANIMATED::rule() const { return frame_rate_rule; }
int O_ANIMATED::picture() const { return spr::S_ANIMATED; }

// ---- the panel ----

void O_FONDO_GRAPHICS::on_create() {
    sprite_index = spr::S_FONDO_GRAPHICS;
    image_speed = 0;
    // Under every toggle that lies on it.
    depth = 100;
}

void O_FONDO_GRAPHICS::on_pointer_released(int button) {
    if (button == 1) alarm[0] = options_save_steps;
}

void O_FONDO_GRAPHICS::on_timer(int n) {
    if (n == 0) save_options(world());
}

void O_FONDO_GRAPHICS::save_if_pending() {
    if (alarm[0] <= 0) return;
    alarm[0] = 0;
    save_options(world());
}

void O_FONDO_GRAPHICS::on_room_end() { save_if_pending(); }
void O_FONDO_GRAPHICS::on_game_end() { save_if_pending(); }

}  // namespace ritmo
