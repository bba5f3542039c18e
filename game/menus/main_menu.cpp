/*
 * Drives the main menu's buttons, pictures, pointer and floor from a few shared globals. roomis
 * decides which of two faces the play and icons buttons wear: each step picks the sprite, the
 * label follows the sprite, and act picks the room to enter. lugar places the pulsing pointer and
 * lenguaje the language button's frame. The slide button gives the panels a speed and sets their
 * timer 3, the stop, while its own timer 10 clears posiciones[0], the flag that holds back a
 * second slide.
 */
#include "game/menus/main_menu.h"

#include <algorithm>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/menus.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// roomis is 1 on the main menu and 2 on mode select. At any other value the two shared buttons
// keep the sprite they had and their act does nothing.
bool main_screen(const Instance& i) { return real_eq(globals_of(i).roomis, 1); }
bool mode_screen(const Instance& i) { return real_eq(globals_of(i).roomis, 2); }

// Clears only the speeds, so what slid rests where the timer found it instead of going back to its
// start.
void stop_own_motion(Instance& i) {
    i.hspeed = 0;
    i.vspeed = 0;
}

struct SlideRow {
    int kind;
    double hspeed, vspeed;
};

// The panels of the slide and where each goes: off the screen, every one, while the
// icons, editor, language and quit buttons stay to keep a way on.
constexpr SlideRow slide_rows[] = {
    {k::O_GRAFICS_OPCIONES, -slide_speed, 0}, {k::O_RATE_APP, slide_speed, 0}, {k::O_TITULO, 0, slide_speed},
    {k::O_PLAY_LEVELS, 0, -slide_speed},      {k::O_NIVEL_3, -slide_speed, 0}, {k::O_INFO_NEW, slide_speed, 0},
    {k::O_NIVEL_4, slide_speed, 0},           {k::O_BACK_MENU_NORMAL, -slide_speed, 0},
};

constexpr double pointer_play_x = 456, pointer_play_y = 449;
constexpr double pointer_icons_x = 600, pointer_icons_y = 800;

}  // namespace

// ---- O_PLAY_LEVELS ----

ButtonOptions O_PLAY_LEVELS::options() const { return {.badge = Badge::lugar, .badge_value = 1}; }
int O_PLAY_LEVELS::picture() const { return spr::S_BOTTON_PLAY; }

void O_PLAY_LEVELS::each_step() {
    if (main_screen(*this)) sprite_index = spr::S_BOTTON_PLAY;
    else if (mode_screen(*this)) sprite_index = spr::S_MAVENTURE_MODE_CLICK;
    image_index = 0;
}

// Read from the sprite rather than from roomis, so the words match the picture even when roomis is
// neither 1 nor 2 and the sprite was left alone.
Label O_PLAY_LEVELS::label_now() const {
    return sprite_index == spr::S_MAVENTURE_MODE_CLICK ? Label::adventure : Label::play;
}

void O_PLAY_LEVELS::act() {
    if (main_screen(*this)) {
        enter("O_MENU_SELECT_MODE");
    } else if (mode_screen(*this)) {
        // Reset before the map is entered. At 0 the adventure mark, which looks for 1, 3, 5, 7 and
        // 9, draws nothing.
        globals_of(*this).posicion = 0;
        enter("O_MENU_ADVENTURE_LEVELS");
    }
}

void O_PLAY_LEVELS::other_timer(int n) {
    if (n == 3) stop_own_motion(*this);
}

// ---- O_SELECT_ICONS_XD ----

ButtonOptions O_SELECT_ICONS_XD::options() const { return {.badge = Badge::lugar, .badge_value = 2}; }
int O_SELECT_ICONS_XD::picture() const { return spr::S_SELECT_ICONS; }

void O_SELECT_ICONS_XD::each_step() {
    if (main_screen(*this)) sprite_index = spr::S_SELECT_ICONS;
    else if (mode_screen(*this)) sprite_index = spr::O_LEVELS_NORMAL_CLICK;
    image_index = 0;
}

Label O_SELECT_ICONS_XD::label_now() const {
    return sprite_index == spr::O_LEVELS_NORMAL_CLICK ? Label::classics : Label::icons;
}

void O_SELECT_ICONS_XD::act() {
    if (main_screen(*this)) enter("O_MENU_ICONOS_XD");
    else if (mode_screen(*this)) enter("O_MENU_LEVELS");
}

// ---- the other buttons ----

void O_SELECT_ONLINE::on_create() {
    MenuButton::on_create();
    // Comes after the base creation so that the fade starts from 0 whatever opacity that leaves.
    image_alpha = 0;
}

int O_SELECT_ONLINE::picture() const { return spr::S_SELECT_ONLINE; }

void O_SELECT_ONLINE::each_step() {
    // The min keeps rounding in the repeated sum from carrying the opacity past 1.
    if (image_alpha < 1) image_alpha = std::min(1.0, image_alpha + 0.01);
}

int O_GRAFICS_OPCIONES::picture() const { return spr::S_GRAFICS_OPCIONES; }

void O_GRAFICS_OPCIONES::other_timer(int n) {
    if (n == 3) stop_own_motion(*this);
}

int O_CHANGE_LENUAGE::picture() const { return spr::S_CHANGE_LENUAGE; }

void O_CHANGE_LENUAGE::each_step() {
    const double lenguaje = globals_of(*this).lenguaje;
    if (real_eq(lenguaje, 1)) image_index = 0;
    else if (real_eq(lenguaje, 2)) image_index = 1;
}

int O_EXIT::picture() const { return spr::S_EXIT; }

void O_EXIT::act() { world().end_game(); }

// ---- the slide ----

int O_BACK_MENU_NORMAL::picture() const { return spr::S_BACK_MENU_NORMAL; }

void O_BACK_MENU_NORMAL::act() {
    Globals& g = globals_of(*this);
    // A release during a slide is dropped here. Without this the panels would get their speed and
    // a fresh 45-step timer again, and travel further than one slide.
    if (!real_eq(g.posiciones[0], 0)) return;
    for (const SlideRow& row : slide_rows) {
        world().with(row.kind, [&](Instance& panel) {
            panel.hspeed = row.hspeed;
            panel.vspeed = row.vspeed;
            // 45 steps at 22.22 px carry a panel about 999.9 px before its timer 3 is due.
            panel.alarm[3] = slide_steps;
        });
    }
    g.posiciones[0] = 1;
    // Longer than the 45 steps of the slide, so the flag clears about five steps after the stop.
    // This button is also one of the rows above, so it runs timers 3 and 10 side by side.
    alarm[10] = slide_block_steps;
}

void O_BACK_MENU_NORMAL::other_timer(int n) {
    if (n == 10) globals_of(*this).posiciones[0] = 0;
    if (n == 3) stop_own_motion(*this);
}

// ---- pictures ----

int O_TITULO::picture() const { return spr::S_TITULO; }

void O_TITULO::on_timer(int n) {
    if (n == 3) stop_own_motion(*this);
}

int O_RATE_APP::picture() const { return spr::S_RATE_APP; }
int O_NIVEL_3::picture() const { return spr::S_NIVEL_3; }
int O_INFO_NEW::picture() const { return spr::S_INFO_NEW; }
int O_NIVEL_4::picture() const { return spr::S_NIVEL_4; }

// ---- the pointer and the floor ----

void M_DECO_02::on_create() {
    sprite_index = spr::S_DECO_02;
    image_speed = 0;
    image_xscale = 1;
    image_yscale = 1;
}

void M_DECO_02::on_step() {
    // One value scales both axes, so the pointer keeps its proportions as it pulses.
    const double s = pulse.step();
    image_xscale = s;
    image_yscale = s;
    const double lugar = globals_of(*this).lugar;
    // The pointer jumps to its place in one step; a lugar other than 1 or 2 leaves it where it
    // last stood.
    if (real_eq(lugar, 1)) {
        x = pointer_play_x;
        y = pointer_play_y;
    } else if (real_eq(lugar, 2)) {
        x = pointer_icons_x;
        y = pointer_icons_y;
    }
}

void O_PISOS::on_create() {
    sprite_index = spr::S_PISOS;
    image_speed = 0;
}

void O_PISOS::on_step() {
    const double roomis = globals_of(*this).roomis;
    // Any other roomis leaves the frame as it was.
    if (real_eq(roomis, 2)) image_index = 0;
    else if (real_eq(roomis, 3)) image_index = 1;
}

}  // namespace ritmo
