// The element objects' own behaviour: the turning and pulsing table, the own latches,
// the turning decorations, the walking enemy, the theme tint, the white marker, the
// falling pieces, the bridge of the spawn trigger and the editor's clean-up. The
// emitters are in element_emitters.cpp.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/element_objects.h"
#include "game/contacts/families.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/sprites/play.h"
#include "game/state/sprites/scenery.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

// The editor's palette cells stand below this line; an object placed there by the
// palette strip's own layout goes at its next step.
constexpr double editor_palette_top = 800;

// The walking enemy's pace and its step back from a block, at both rates.
constexpr double walker_speed = 5, walker_step_back = 10;
// The falling pieces' speed, and the steps object393 waits once touched, at both rates.
constexpr double fall_speed = 10;
constexpr double platform_wait = 30;

// O_BLOQUE_AQUIA lies this far over at its creation and rights itself by this much a step.
constexpr double swing_start = -90, swing_step = 2;

bool in_editor_room(const World& w) { return w.room().name == "R_EDITOR"; }

}  // namespace

bool tidy_in_editor(Instance& self) {
    if (!in_editor_room(self.world()) || !real_gt(self.y, editor_palette_top)) return false;
    self.destroy();
    return true;
}

void DrawnPose::draw(const Instance& self) const {
    if (self.sprite_index < 0) return;
    self.world().draw_list().sprite(DrawSprite{self.sprite_index, self.image_index, self.x, self.y,
                                               self.image_xscale * pulse, self.image_yscale * pulse,
                                               self.image_angle + turn, self.image_blend, self.image_alpha});
}

// ---- scenery ----

void O_07::on_create() { sprite_index = spr::S_ESCENARIO; }
void O_07::on_begin_step() { pose.turn += 3; }

void object548::on_create() { sprite_index = spr::S_ESCENARIO; }
void object548::on_begin_step() { pose.turn += 2; }

void O_BLOQUE_AQUIA::on_create() {
    sprite_index = spr::S_ESCENARIO;
    pose.turn = swing_start;
}

void O_BLOQUE_AQUIA::on_step() {
    if (real_lt(pose.turn, 0)) pose.turn += swing_step;
}

void T_BLANCO::on_create() {
    if (real_eq(globals_of(*this).pobre[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::S_ELEMENTO;
}

// Unseen in play, it still takes part in contacts there.
void T_BLANCO::on_step() {
    if (tidy_in_editor(*this)) return;
    image_alpha = in_editor_room(world()) ? 1 : 0;
}

void object395::on_create() {
    sprite_index = spr::S_ESCENARIO;
    vspeed = fall_speed;
}

void O_C_QUILLON_09::on_create() {
    if (real_eq(globals_of(*this).quillon[0], 1)) {
        destroy();
        return;
    }
    sprite_index = spr::S_C_QUILLON_09_GLOW;
    image_xscale = image_yscale = 0.5;
}

void O_C_QUILLON_09::on_begin_step() { pose.turn += 1.6; }

// ---- hazards ----

void O_ENE_04_new::on_begin_step() { pose.turn += 4; }
void O_ENE_04_new::on_step() { tidy_in_editor(*this); }

void O_ENE_07_new::on_step() { pose.turn += 4; }

void O_ENE_16_new::on_begin_step() { pose.turn += 1; }

void O_ENE_18_new::on_create() {
    O_ACT::on_create();
    sprite_index = spr::S_MIGO_18;
}

void O_ENE_18_new::on_begin_step() {
    if (sprite_index == spr::S_MIGO_18) pose.turn += 3;
}

void O_ENE_18_new::on_step() {
    if (auto c = theme_colour(globals_of(*this).color[0])) {
        image_blend = *c;
        image_alpha = 1;
    }
}

void O_ENE_19_new::on_begin_step() { pose.turn += 4; }

void O_ENE_20_new::on_create() {
    O_ACT::on_create();
    image_speed = 0.5;
}

void O_ENE_20_new::on_step() { tidy_in_editor(*this); }

void O_ENE_ESP_01::on_create() {
    O_ACT::on_create();
    sprite_index = spr::S_ENE_ESP_01;
    image_speed = 0.5;
    hspeed = world().rng().integer(0, 1) == 0 ? walker_speed : -walker_speed;
}

// It faces its motion: its picture looks left unmirrored.
void O_ENE_ESP_01::on_step() {
    if (hspeed > 0) image_xscale = -1;
    else if (hspeed < 0) image_xscale = 1;
}

void O_ENE_ESP_01::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_0_SOLID, [](Instance& self, Instance&) {
        if (self.hspeed > 0) {
            self.x = self.x - walker_step_back;
            self.hspeed = -walker_speed;
        } else if (self.hspeed < 0) {
            self.x = self.x + walker_step_back;
            self.hspeed = walker_speed;
        }
    });
}

// ---- the rest ----

void O_FLYNG_ON::on_step() {
    if (tidy_in_editor(*this)) return;
    // No kind carries the number 184 yet; the test stays for the one that will.
    constexpr int flight_stop = 184;
    if (world().kinds().is_a(flight_stop, flight_stop) && world().place_meeting(*this, x, y, flight_stop)) destroy();
}

void O_BLOQUES_001::on_step() { tidy_in_editor(*this); }

void object393::on_step() {
    if (truthy(laquesea)) {
        queseyo += 1;
        if (real_eq(queseyo, platform_wait)) vspeed = fall_speed;
        return;
    }
    // A body that stands on it is put back out of it by its motion and so never overlaps
    // it in the contacts: standing on it, or hanging under it, counts as a touch too.
    const World& w = world();
    if (w.place_meeting(*this, x, y - 1, k::O_CONTROL_PLAYERS_ALV_XD) ||
        w.place_meeting(*this, x, y + 1, k::O_CONTROL_PLAYERS_ALV_XD))
        laquesea = 1;
}

void object393::add_collisions(CollisionTable& t) {
    t.on(k::O_CONTROL_PLAYERS_ALV_XD, [](Instance& self, Instance&) { static_cast<object393&>(self).laquesea = 1; });
}

void object471::on_create() {
    OBJ_0_SOLID::on_create();
    image_xscale = 7;
    image_yscale = 1;
    image_angle = 0;
    x = bridge_x;
    y = bridge_y;
}

// The spawn trigger lays the bridge and is gone: it acts once an attempt.
void register_spawn(CollisionTable& t) {
    t.on(k::OBJ_557_SPAWN_TRIGGER, [](Instance& body, Instance& element) {
        body.world().create_instance(k::object471, bridge_x, bridge_y);
        element.destroy();
    });
}

}  // namespace ritmo
