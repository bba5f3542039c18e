#include "game/startup/curtains.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/startup.h"

namespace ritmo {

namespace {

// Over everything the room draws.
constexpr double curtain_depth = -10000;

}  // namespace

// ---- OPEN ----

void OPEN::on_create() {
    globals_of(*this).mensajes[0] = 1;
    sprite_index = spr::S_OPEN;
    depth = curtain_depth;
    image_xscale = 50;
    image_yscale = 30;
    image_angle = 0;
    alarm[0] = open_curtain_lock_steps;
}

// The view may scroll under a level's curtain; the curtain keeps to what is shown.
void OPEN::on_step() {
    const View& v = world().room().view;
    x = v.x;
    y = v.y;
}

void OPEN::on_timer(int n) {
    if (n == 0) globals_of(*this).mensajes[0] = 0;
}

void OPEN::on_animation_end() { destroy(); }

// Curtains end with their room. One that leaves before its timer has released the lock
// would leave the next room's buttons dead if that room made no curtain of its own (a
// room without set-up relies on one placed in its file), so it lets go here.
void OPEN::on_room_end() {
    if (alarm[0] > 0) globals_of(*this).mensajes[0] = 0;
}

// ---- CLOSE ----

void CLOSE::on_create() {
    globals_of(*this).mensajes[0] = 1;
    sprite_index = spr::S_CLOSE;
    depth = curtain_depth;
    image_xscale = 30;
    image_yscale = 30;
    image_angle = 0;
}

void CLOSE::on_animation_end() {
    globals_of(*this).mensajes[0] = 0;
    destroy();
}

// A closing curtain still alive at the room change has not released the lock yet.
void CLOSE::on_room_end() { globals_of(*this).mensajes[0] = 0; }

// ---- Carga_Especial ----

void Carga_Especial::on_create() {
    sprite_index = spr::O_CARGA;
    depth = curtain_depth;
    image_blend = c_black;
    image_alpha = 1;
    image_speed = 0;
}

void Carga_Especial::on_room_start() {
    x = 0;
    y = 0;
}

// Timers run before the step, so the step in which the runner's warm-up ends is
// already drawn uncovered.
void Carga_Especial::on_step() {
    if (real_eq(globals_of(*this).ya[0], 1)) destroy();
}

void Carga_Especial::on_draw_screen() {
    world().draw_list().sprite(DrawSprite{spr::O_CARGA, 0, 0, 0, 50, 30, 0, c_black, 1});
}

}  // namespace ritmo
