// The mode portals: gravity (38, 39), play style (40, 41), size (42, 43, 44), direction
// (53, 54) and the vehicle portals, which replace the body by another vehicle (each
// vehicle's portal is a column of its row in game/state/vehicles.def).
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/collision_parent.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/touch_zones.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

// Steps until a spent portal acts again, at both rates.
constexpr int portal_rearm = 30;
constexpr int direction_rearm = 15;
// A vehicle portal makes the new body this much nearer its own height.
constexpr double portal_pull = 25;

void gravity_portal(Instance& body, Instance& portal, double gravedad) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (!element_armed(portal)) return;
    burst_at(w, portal);
    glow_replay(w);
    g.modo[0] = 0;
    // Even when gravity already has the portal's sign.
    g.xang[0] = -g.xang[0];
    g.gravedad[0] = gravedad;
    spend_latch(portal, portal_rearm);
}

void play_style_portal(Instance& body, Instance& portal, double mode) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (!element_armed(portal)) return;
    const bool free_movement = real_eq(mode, 2);
    g.android = free_movement ? 1 : 0;
    g.windows = free_movement ? 0 : 1;
    if (!free_movement) {
        w.destroy_all(k::O_A);
        w.destroy_all(k::O_D);
    }
    // The burst and the glow only mark a change of play mode.
    if (real_eq(g.mododejuego, free_movement ? 1 : 2)) {
        burst_at(w, portal);
        glow_replay(w);
    }
    g.mododejuego = mode;
    g.modo[0] = 0;
    g.xang[0] = 0;
    spend_latch(portal, portal_rearm);
}

void size_portal(Instance& body, Instance& portal, double size) {
    World& w = body.world();
    if (!element_armed(portal)) return;
    burst_at(w, portal);
    ray_at(w, portal);
    glow_replay(w);
    static_cast<O_CONTROL_PLAYERS_ALV_XD&>(body).tamano = size;
    spend_latch(portal, portal_rearm);
}

// The runner's recomputation, the ray and the glow come at every step of contact; only
// the direction itself waits for the latch.
void direction_portal(Instance& body, Instance& portal, double dimension) {
    World& w = body.world();
    if (Instance* runner = w.first(k::object294)) runner->alarm[11] = 1;
    const bool armed = element_armed(portal);
    if (armed) burst_at(w, portal);
    ray_at(w, portal);
    glow_replay(w);
    if (!armed) return;
    globals_of(w).dimension[0] = dimension;
    spend_latch(portal, direction_rearm);
}

// Nothing spends a vehicle portal, so a new body that still overlaps it is made again at
// every step of the overlap, each time 25 px nearer the portal's height.
void vehicle_portal(Instance& body, Instance& portal, int vehicle_kind) {
    World& w = body.world();
    if (element_armed(portal)) {
        glow_replay(w);
        double y = body.y;
        if (real_lt(portal.y, body.y)) y -= portal_pull;
        else if (real_gt(portal.y, body.y)) y += portal_pull;
        // The new body first: its creation replaces every icon by its own, and the old
        // body's destruction then removes only the icons of its own list.
        w.create_instance(vehicle_kind, body.x, y);
    }
    body.destroy();
    portal.alarm[0] = portal_rearm;
}

}  // namespace

void register_portals(CollisionTable& t) {
    t.on(k::OBJ_38_GRAVITY_NORMAL, [](Instance& b, Instance& p) { gravity_portal(b, p, 1); });
    t.on(k::OBJ_39_GRAVITY_REVERSED, [](Instance& b, Instance& p) { gravity_portal(b, p, -1); });
    t.on(k::OBJ_40_FREE_MOVE_MODE, [](Instance& b, Instance& p) { play_style_portal(b, p, 2); });
    t.on(k::OBJ_41_AUTO_RUN_MODE, [](Instance& b, Instance& p) { play_style_portal(b, p, 1); });
    t.on(k::OBJ_42_SIZE_025, [](Instance& b, Instance& p) { size_portal(b, p, 0.25); });
    t.on(k::OBJ_43_SIZE_050, [](Instance& b, Instance& p) { size_portal(b, p, 0.5); });
    t.on(k::OBJ_44_SIZE_075, [](Instance& b, Instance& p) { size_portal(b, p, 0.75); });
    t.on(k::OBJ_53_DIRECTION_RIGHT, [](Instance& b, Instance& p) { direction_portal(b, p, 0); });
    t.on(k::OBJ_54_DIRECTION_LEFT, [](Instance& b, Instance& p) { direction_portal(b, p, 1); });
    // A body meets the portals in the order of the vehicle rows; were two vehicle
    // portals to overlap, the first replaced the body and the second meets none. The
    // wave has no rule of its own for its portal: a wave crossing one is made again at
    // every step of the contact, its trail cleared each time.
    for (const VehicleRow& v : vehicles())
        if (v.portal != k::NONE)
            t.on(v.portal, [body = v.body](Instance& b, Instance& p) { vehicle_portal(b, p, body); });
}

}  // namespace ritmo
