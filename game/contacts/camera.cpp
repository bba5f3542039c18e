#include "game/contacts/camera.h"

#include <span>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/state/sprites/play.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

// Beyond this gap the camera closes in at a flat speed, below it by a share of the gap.
constexpr double camera_far_gap = 480;

// The bodies whose height the target takes while free flight is off: the ground ones,
// the cube before the robot.
constexpr int ground_bodies[] = {vehicle_row(Vehicle::cube).body, vehicle_row(Vehicle::robot).body};

const Instance* first_of(const World& w, std::span<const int> kinds) {
    for (int kind : kinds)
        if (const Instance* i = w.first(kind)) return i;
    return nullptr;
}

// With free flight on, the first body of the vehicle rows that exists. The spider is
// not among them: while it plays the target keeps its height.
const Instance* first_body(const World& w) {
    for (const VehicleRow& v : vehicles()) {
        if (v.vehicle == Vehicle::spider) continue;
        if (const Instance* i = w.first(v.body)) return i;
    }
    return nullptr;
}

// Both areas are a wide, one-pixel-high strip: the runner's lead on the camera between
// two steps (up to 40 px) lies inside their overlap, so the gap the camera closes is
// the vertical one, and the camera comes to rest within a pixel of the target's height.
void give_camera_area(Instance& i) {
    i.sprite_index = no_sprite;
    i.mask_index = spr::S_CAMERA_AREA;
    i.visible = false;
}

}  // namespace

// ---- O_VIEW_1 ----

void O_VIEW_1::on_create() {
    give_camera_area(*this);
    dimesiones = camera_look_ahead;
    world().create_instance(k::O_CAMERA_NEW, x, y);
}

void O_VIEW_1::on_step() {
    const Globals& g = globals_of(*this);
    if (real_eq(g.mododejuego, 1)) {
        if (real_eq(g.dimension[0], 0)) {
            if (real_lt(dimesiones, camera_look_ahead)) dimesiones += camera_look_ahead_step;
        } else if (real_eq(g.dimension[0], 1)) {
            if (real_gt(dimesiones, -camera_look_ahead)) dimesiones -= camera_look_ahead_step;
        }
    } else if (real_eq(g.mododejuego, 2)) {
        // Running left in free movement keeps whatever lead there was.
        if (real_eq(g.dimension[0], 0)) dimesiones = 0;
    }

    if (real_eq(g.libreview[0], 1)) {
        if (const Instance* runner = world().first(k::object294)) x = runner->x + dimesiones;
    }

    const Instance* body = nullptr;
    if (real_eq(g.librevuelo[0], 0)) body = first_of(world(), ground_bodies);
    else if (real_eq(g.librevuelo[0], 1)) body = first_body(world());
    if (body) y = body->y;
}


// ---- O_CAMERA_NEW ----

void O_CAMERA_NEW::on_create() { give_camera_area(*this); }

void O_CAMERA_NEW::on_step() {
    World& w = world();
    const Globals& g = globals_of(*this);
    Room& room = w.room();
    room.view.follow_kind = k::O_CAMERA_NEW;
    room.view_follow = Handle{};

    const Instance* target = w.first(k::O_VIEW_1);
    if (!target) return;
    // Measured before x is copied, as the areas stand now.
    const double gap = w.distance_to_object(*this, k::O_VIEW_1);
    const double pace = real_gt(gap, camera_far_gap) ? at_rate(g, 10, 30) : gap / at_rate(g, 10, 5);
    if (real_eq(g.mododejuego, 1)) {
        x = target->x;
        // Straight up or down; level with the target there is nowhere to go.
        if (target->y < y) direction = 90;
        else if (target->y > y) direction = 270;
        speed = real_eq(target->y, y) ? 0 : pace;
    } else if (real_eq(g.mododejuego, 2)) {
        w.move_towards_point(*this, target->x, target->y, pace);
    }
}

void ask_view_to_follow(World& w, int kind) {
    if (kind != k::O_CAMERA_NEW && w.exists(k::O_CAMERA_NEW)) return;
    w.room().view.follow_kind = kind;
    w.room().view_follow = Handle{};
}

}  // namespace ritmo
