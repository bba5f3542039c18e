#include "game/startup/language.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/save_file.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/startup.h"

namespace ritmo {

namespace {

constexpr double held_scale = 1.1;

bool language_set(World& w) { return real_gt(globals_of(w).lenguaje, 0); }

}  // namespace

// ---- start controller ----

// The save loader has read the file already at start-up; the controller reads the one
// key again by itself, so that the room works whatever ran before it.
void O_CONTROL_LENUAGE_INICIO::on_create() {
    Globals& g = globals_of(*this);
    g.lenguaje = read_saved_key(g.key_lenguaje());
}

// Runs after the pointer handlers, so a choice made in this step leaves in this step.
void O_CONTROL_LENUAGE_INICIO::on_step() {
    if (language_set(world())) world().goto_room("MENU_PRINCIPAL");
}

// ---- flag buttons ----

void LanguageButton::on_create() {
    sprite_index = spr::S_BANDERAS_LENGUAJE;
    image_xscale = 1;
    image_yscale = 1;
}

void LanguageButton::on_step() {
    image_speed = 0;
    image_index = language_value() - 1;
}

void LanguageButton::on_pointer_held(int button) {
    if (button != 1) return;
    image_xscale = held_scale;
    image_yscale = held_scale;
}

void LanguageButton::on_pointer_leave() {
    image_xscale = 1;
    image_yscale = 1;
}

void LanguageButton::on_global_pointer_released(int button) {
    if (button != 1) return;
    image_xscale = 1;
    image_yscale = 1;
}

void LanguageButton::on_pointer_released(int button) {
    if (button != 1) return;
    Globals& g = globals_of(*this);
    if (!real_eq(g.mensajes[0], 0)) return;
    image_xscale = 1;
    image_yscale = 1;
    world().with(k::O_CONTROL_LENUAGE, [](Instance& c) { c.alarm[0] = language_leave_steps; });
    g.mensajes[0] = 1;
    world().create_instance(k::CLOSE, 0, 0);
    g.lenguaje = language_value();
    save_language(world());
}

// ---- timer controller and title ----

void O_CONTROL_LENUAGE::on_timer(int n) {
    if (n == 0 && language_set(world())) world().goto_room("MENU_PRINCIPAL");
}

void O_TITULO_SELECT_LENNUGAGE::on_create() { sprite_index = spr::S_TITULO_LENGUAJE; }

void O_TITULO_SELECT_LENNUGAGE::on_step() {
    image_speed = 0;
    image_index = real_eq(globals_of(*this).lenguaje, 2) ? 1 : 0;
}

// ---- rooms ----

void register_language_rooms(RoomTable& rooms) {
    // Its instances' creation has run by now, the start controller's read of the stored
    // language too; the room makes no opening curtain. With a language stored the room
    // lasts this one step, and a release in it (of a press held over the room before)
    // must not pass for a new choice: the lock stays taken until the main menu's set-up.
    rooms.set_setup("M_SELECT_LENGUAGE_0", [](World& w) { globals_of(w).mensajes[0] = language_set(w) ? 1 : 0; });
}

}  // namespace ritmo
