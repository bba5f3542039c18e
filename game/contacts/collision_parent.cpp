#include "game/contacts/collision_parent.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo {

namespace {

// Where the completion object stands, from view 0's top-left corner.
constexpr double completion_offset = 200;

}  // namespace

// The families meet the body in this order in every step. Blocks and hazards come
// first: a death or a landing decides where the body is before anything else acts on it.
// The throws of orbs and pads come after the landing, so a body thrown off the floor
// keeps the speed it was given rather than the landing's 0. The teleports come before
// the triggers, which a body that has just left for a carrier no longer meets.
void O_CONTROL_PLAYERS_ALV_XD::add_collisions(CollisionTable& t) {
    register_solids_hazards(t);
    register_portals(t);
    register_speed(t);
    register_orbs(t);
    register_pads(t);
    register_teleports(t);
    register_view_triggers(t);
    register_colour_triggers(t);
    register_spawn(t);
    register_rewards(t);
}

// Falling out of the room, on any side, completes the level instead of killing.
void O_CONTROL_PLAYERS_ALV_XD::on_outside_room() {
    World& w = world();
    const View& v = w.room().view;
    w.create_instance(k::O_GG, v.x + completion_offset, v.y + completion_offset);
    destroy();
}

// Only the editor room holds a stop control; its timer ends the test play a step later.
void O_CONTROL_PLAYERS_ALV_XD::on_outside_view() {
    world().with(k::obj_stop_game, [](Instance& stop) { stop.alarm[10] = 1; });
}

void O_CONTROL_PLAYERS_ALV_XD::on_key_released(Key key) {
    if (key != Key::z || !real_eq(globals_of(*this).practixd[0], 1)) return;
    // The flag first, so that the state saved holds it.
    world().create_instance(k::O_BANDERITA_XD, x, y);
    world().save_state("practica");
}

// Once a drawn frame; the view's scale was put back to 1 before this frame's drawing.
void O_CONTROL_PLAYERS_ALV_XD::on_draw_begin() {
    Globals& g = globals_of(*this);
    if (real_eq(g.flip, 1)) {
        if (real_gt(g.xxx, -1)) g.xxx -= mirror_step;
    } else if (real_lt(g.xxx, 1)) {
        g.xxx += mirror_step;
    }
    world().room().view.projection_xscale *= g.xxx;
}

}  // namespace ritmo
