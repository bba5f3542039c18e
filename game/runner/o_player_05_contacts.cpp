// The wave body's own contact rules: the gravity, size and direction portals, the
// teleport entries, the free-view trigger and the cube portal. They replace the
// collision parent's for the wave alone; every other element meets it through the parent.
// Several clear the trail, and the gravity portals set the new gravity's stroke at once.
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/runner/o_player_05.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// The wave's glow plays one frame a step at both rates, where the parent's rules play
// two at 30.
void glow(World& w) {
    w.with(k::O_RESPLANDOR_XD, [](Instance& flash) {
        flash.sprite_index = spr::S_RESPLANDOR;
        flash.image_index = 0;
        flash.image_speed = 1;
    });
}

// The burst goes again by itself when particles are off.
void burst(World& w, const Instance& element) { w.create_instance(k::O_DECO_ORBE_AMARILLA, element.x, element.y); }

// Spent at every contact, armed or not: the re-arm counts from the last step of contact.
void keep_spent(Instance& element) {
    auto* e = dynamic_cast<O_ACT*>(&element);
    if (!e) return;
    e->act = 1;
    e->alarm[0] = wave_rearm_steps;
}

}  // namespace

void O_PLAYER_05::meet_gravity_portal(Instance& portal, int gravity) {
    World& w = world();
    Globals& g = globals_of(w);
    const bool armed = element_armed(portal);
    if (armed) {
        glow(w);
        burst(w, portal);
    }
    clear_trail();
    if (armed) {
        g.xang[0] = image_angle;
        g.modo[0] = 0;
        g.gravedad[0] = gravity;
        running_shape();
        // With no input the wave turns toward the new floor at once; the icon shows the
        // new angle from the next begin step.
        take_stroke(false, rule_rate(g));
        if (gravity == -1) spend_latch(portal, wave_rearm_steps);
    }
    if (gravity == 1) keep_spent(portal);
}

void O_PLAYER_05::meet_size_portal(Instance& portal, double size) {
    if (!element_armed(portal)) return;
    World& w = world();
    glow(w);
    burst(w, portal);
    // The step scales the shape, the begin step publishes it; no ray, and the trail stays.
    tamano = size;
    spend_latch(portal, wave_rearm_steps);
}

void O_PLAYER_05::meet_direction_portal(Instance& portal, int direction) {
    World& w = world();
    const bool armed = element_armed(portal);
    if (armed) {
        glow(w);
        burst(w, portal);
    }
    clear_trail();
    if (Instance* runner = w.first(k::object294)) runner->alarm[11] = 1;
    // The stroke stays: the old direction's angle holds until the next hold or release.
    if (armed) {
        globals_of(w).dimension[0] = direction;
        spend_latch(portal, wave_rearm_steps);
    }
}

void O_PLAYER_05::meet_cube_portal(Instance& portal) {
    World& w = world();
    clear_trail();
    if (element_armed(portal)) portal.alarm[0] = wave_rearm_steps;
    // Exactly where the wave is: no move toward the portal's height and no glow.
    w.create_instance(k::O_PLAYER_01, x, y);
    destroy();
}

void O_PLAYER_05::add_collisions(CollisionTable& t) {
    auto wave = [](Instance& self) -> O_PLAYER_05& { return static_cast<O_PLAYER_05&>(self); };
    t.on(k::OBJ_38_GRAVITY_NORMAL, [=](Instance& self, Instance& e) { wave(self).meet_gravity_portal(e, 1); });
    t.on(k::OBJ_39_GRAVITY_REVERSED, [=](Instance& self, Instance& e) { wave(self).meet_gravity_portal(e, -1); });
    t.on(k::OBJ_42_SIZE_025, [=](Instance& self, Instance& e) { wave(self).meet_size_portal(e, 0.25); });
    t.on(k::OBJ_43_SIZE_050, [=](Instance& self, Instance& e) { wave(self).meet_size_portal(e, 0.5); });
    t.on(k::OBJ_44_SIZE_075, [=](Instance& self, Instance& e) { wave(self).meet_size_portal(e, 0.75); });
    t.on(k::OBJ_46_TELEPORT_A, [=](Instance& self, Instance& e) {
        wave(self).enter_teleport(e, false, false);
    });
    t.on(k::OBJ_48_TELEPORT_B, [=](Instance& self, Instance& e) {
        wave(self).enter_teleport(e, true, false);
    });
    t.on(k::OBJ_53_DIRECTION_RIGHT, [=](Instance& self, Instance& e) { wave(self).meet_direction_portal(e, 0); });
    t.on(k::OBJ_54_DIRECTION_LEFT, [=](Instance& self, Instance& e) { wave(self).meet_direction_portal(e, 1); });
    t.on(k::OBJ_58_FREE_VIEW_OFF, [](Instance& self, Instance& trigger) {
        trigger.destroy();
        globals_of(self).libreview[0] = 0;
    });
    t.on(k::OBJ_73_CUBE_PORTAL, [=](Instance& self, Instance& e) { wave(self).meet_cube_portal(e); });
}

}  // namespace ritmo
