#include "game/runner/body_frame.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/camera.h"
#include "game/contacts/families.h"
#include "game/contacts/landing.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

struct Rung {
    double size, creation_scale;
};
constexpr Rung ladder[] = {{0.25, 0.22}, {0.5, 0.45}, {0.75, 0.7}, {1, 0.95}};

// In auto-run a block this close ahead of a body that has just landed is a wall.
constexpr double landing_wall_probe = 10;
// The trail squares stand this far toward the floor side.
constexpr double square_toward_floor = 20;
// The other squares stand at the body's height or this far above or below it.
constexpr double square_spread = 10;
// A cube portal the body's own rule meets is re-armed this many steps on.
constexpr int cube_portal_rearm = 30;

}  // namespace

void VehicleBody::fields(FieldVisitor& v) {
    // A built-in field tells the world of every write, so it is written back only when
    // the visitor changed it: listing the fields must not count as a write.
    double vs = vspeed;
    v.field("vspeed", vs);
    if (vs != vspeed) vspeed = vs;
}

void VehicleBody::create_body(const BodyTraits& t) {
    World& w = world();
    // The body's shape is its mask; the icon does the visible drawing.
    sprite_index = spr::S_CUERPO_VEHICULO;
    // Every vehicle's icon goes, whatever the body it drew.
    for (const VehicleRow& v : vehicles())
        if (v.icon != k::NONE) w.destroy_all(v.icon);
    tamano = 0.5;
    if (t.ray_at_creation) w.create_instance(k::O_RAYITO_XD, x, y);
    if (t.resets_angle) globals_of(w).xang[0] = 0;
    if (const VehicleRow* own = vehicle_of_body(kind()); own && own->icon != k::NONE) {
        w.destroy_all(own->icon);
        w.create_instance(own->icon, x, y);
    }
    creation_shape();
}

void VehicleBody::destroy_body(int icon_kind) {
    World& w = world();
    if (Instance* runner = w.first(k::object294)) runner->alarm[11] = 1;
    w.destroy_all(k::O_FLAMITA_XD);
    // A portal makes the next body before this one goes, and that body's creation has put
    // its own icon in place of every other: removing icons now could only take the new
    // body's, and the vehicle would show nowhere until it made one again.
    if (!replaced_by_another_body()) w.destroy_all(icon_kind);
}

// A body made after this one: a body older than this one (a ship that dies in its own
// creation, while the cube it was made beside still stands) holds none of the icons.
bool VehicleBody::replaced_by_another_body() const {
    for (const Instance* body : world().all_of(k::O_CONTROL_PLAYERS_ALV_XD))
        if (body != this && body->handle().serial > handle().serial) return true;
    return false;
}

void VehicleBody::creation_shape() {
    for (const Rung& r : ladder) {
        if (!real_eq(tamano, r.size)) continue;
        image_xscale = image_yscale = r.creation_scale;
        image_angle = 0;
        return;
    }
}

void VehicleBody::running_shape() {
    for (const Rung& r : ladder) {
        if (!real_eq(tamano, r.size)) continue;
        image_xscale = image_yscale = r.size;
        return;
    }
}

bool VehicleBody::free_below() const { return world().place_free(*this, x, y + 1); }
bool VehicleBody::free_above() const { return world().place_free(*this, x, y - 1); }

std::optional<bool> VehicleBody::airborne() const {
    const int sign = gravity_sign(globals_of(*this));
    if (sign == 1) return free_below();
    if (sign == -1) return free_above();
    return std::nullopt;
}

bool VehicleBody::probe(double ahead, int kind) {
    if (!real_eq(globals_of(*this).mododejuego, 1) || !blocked_ahead(*this, ahead, kind)) return false;
    die();
    return true;
}

void VehicleBody::die() { kill_body(*this); }

bool VehicleBody::land(bool snap) {
    World& w = world();
    Globals& g = globals_of(w);
    trail_square_toward_floor(g.contapart);
    g.modo[1] = 1;
    g.modo[0] = 0;
    if (const Instance* runner = runner_of(w)) x = runner->x;
    settle_on_floor(*this, at_rate(g, 2, 12), at_rate(g, 5, 12));
    if (snap) g.xang[0] = body_landing_snap(g.xang[0], g.gravedad[0]);
    return probe(landing_wall_probe, k::OBJ_0_SOLID);
}

void VehicleBody::practice_checkpoint() {
    world().create_instance(k::O_BANDERITA_XD, x, y);
    world().save_state("practica");
}

void VehicleBody::enter_teleport(Instance& entry, bool to_b, bool reduced) {
    World& w = world();
    if (!reduced && element_armed(entry)) w.create_instance(k::O_DECO_ORBE_AMARILLA, entry.x, entry.y);
    w.create_instance(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM, x, y);
    if (!reduced) {
        w.create_instance(k::O_RAYITO_XD, entry.x, entry.y);
        // One frame a step at both rates, unlike the contact rules' replay.
        w.with(k::O_RESPLANDOR_XD, [](Instance& glow) {
            glow.sprite_index = spr::S_RESPLANDOR;
            glow.image_index = 0;
            glow.image_speed = 1;
        });
    }
    destroy();
    if (const VehicleRow* own = vehicle_of_body(kind())) globals_of(w).telep[to_b ? 1 : 0] = own->number;
}

void VehicleBody::hand_over_to_teleport_a(Instance& entry, double vehicle) {
    World& w = world();
    w.create_instance(k::TELEPORT_SYSTEM, x, y);
    entry.destroy();
    destroy();
    globals_of(w).telep[0] = vehicle;
}

void VehicleBody::trail_square_toward_floor(double cap) {
    World& w = world();
    const Globals& g = globals_of(w);
    if (!real_eq(g.particulitas[0], 1) || !(w.count(k::o_cuadrado_blanco_2) < cap)) return;
    const double side = gravity_sign(g) == -1 ? -1 : 1;
    w.create_instance(k::o_cuadrado_blanco_2, x, y + side * square_toward_floor);
}

void VehicleBody::trail_squares(double cap) {
    for (int kind : {k::o_cuadrado_blanco_2, k::o_cuadrado_blanco_xddd}) trail_square(kind, cap);
}

void VehicleBody::trail_square(int kind, double cap) {
    World& w = world();
    if (!(w.count(kind) < cap)) return;
    const double dy = static_cast<double>(w.rng().integer(-1, 1)) * square_spread;
    w.create_instance(kind, x, y + dy);
}

void VehicleBody::take_runner_x() {
    if (const Instance* runner = runner_of(world())) x = runner->x;
}

void VehicleBody::followed_in_menu(int kind) {
    if (real_eq(globals_of(*this).juego[0], 2)) ask_view_to_follow(world(), kind);
}

void VehicleBody::carry_flames() {
    world().with(k::O_FLAMITA_XD, [&](Instance& flame) {
        flame.x = x;
        flame.y = y;
    });
}

void VehicleBody::keep_icon(int icon_kind) {
    World& w = world();
    if (!w.exists(icon_kind)) w.create_instance(icon_kind, x, y);
}

void VehicleBody::pull_toward_floor(double strength, int sign) {
    gravity = strength;
    gravity_direction = sign == 1 ? 270 : 90;
}

void VehicleBody::mirrored_running_shape() {
    const Globals& g = globals_of(*this);
    for (const Rung& r : ladder) {
        if (!real_eq(tamano, r.size)) continue;
        image_xscale = real_eq(g.dimension[0], 1) ? -r.size : r.size;
        image_yscale = real_eq(g.gravedad[0], -1) ? -r.size : r.size;
        return;
    }
}

void VehicleBody::free_view_off(Instance& trigger) {
    trigger.destroy();
    globals_of(*this).libreview[0] = 0;
}

void VehicleBody::cube_portal_in_place(Instance& portal) {
    if (element_armed(portal)) portal.alarm[0] = cube_portal_rearm;
    world().create_instance(k::O_PLAYER_01, x, y);
    destroy();
}

}  // namespace ritmo
