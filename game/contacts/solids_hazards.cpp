// What the body stands on, what kills it and what ends the level: the landings on blocks
// (0 and its sub-kinds) and floor pieces (226), the hazards 25, 33 and 37 (with their
// sub-kinds), and the level end 300.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/landing.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo {

namespace {

// In auto-run a block this close ahead of a landed body is a wall it has run into.
constexpr double wall_probe_ahead = 10;

void stand_where_the_runner_is(Instance& body) {
    Globals& g = globals_of(body);
    g.modo[1] = 1;   // landed
    g.modo[0] = 0;   // a rise or a dash ends on any floor
    if (const Instance* runner = runner_of(body.world())) body.x = runner->x;
}

void land_on_block(Instance& body, Instance&) {
    Globals& g = globals_of(body);
    // Only this rule has a pair of contact distances; at any other rate the body keeps
    // its x and its speed, and the snap and the wall still come.
    const int rate = rule_rate(g);
    if (rate != 0) {
        stand_where_the_runner_is(body);
        if (rate == 60) settle_on_floor(body, 2, 5);
        else settle_on_floor(body, 12, 12);
    }
    g.xang[0] = block_landing_snap(g.xang[0], g.gravedad[0]);
    if (real_eq(g.mododejuego, 1) && blocked_ahead(body, wall_probe_ahead, k::OBJ_0_SOLID)) kill_body(body);
}

void land_on_floor_piece(Instance& body, Instance&) {
    Globals& g = globals_of(body);
    // The same distances at both rates; the snap (with its wrap past a whole turn) reads
    // nothing the moves change, so it may come last.
    stand_where_the_runner_is(body);
    settle_on_floor(body, 2, 5);
    g.xang[0] = floor_piece_landing_snap(g.xang[0]);
}

void touch_hazard(Instance& body, Instance&) { kill_body(body); }

void reach_level_end(Instance& body, Instance& element) {
    body.world().create_instance(k::O_GG, body.x, body.y);
    element.destroy();
}

}  // namespace

void register_solids_hazards(CollisionTable& t) {
    t.on(k::OBJ_0_SOLID, land_on_block);
    t.on(k::O_PISO_01, land_on_floor_piece);
    t.on(k::OBJ_25_HAZARD, touch_hazard);
    t.on(k::OBJ_33_HAZARD, touch_hazard);
    t.on(k::OBJ_37_HAZARD, touch_hazard);
    t.on(k::OBJ_300_LEVEL_END, reach_level_end);
}

}  // namespace ritmo
