// The teleports: the collision parent's default entry rule for 46 and 48, which every
// body replaces with its own, and the two carriers that deliver the next body at an exit.
#include "game/contacts/teleports.h"

#include <limits>

#include "engine/base/real.h"
#include "engine/collide/shape.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

constexpr double strip_height = 5000, area_scale = 5000;

// Unlike a body's own rule, the default records the cube whatever the body, makes its
// burst only while particles are on and replays the glow at the contact rules' speed.
void default_entry(Instance& body, Instance& entry, bool to_b) {
    World& w = body.world();
    if (element_armed(entry)) burst_at(w, entry);
    w.create_instance(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM, body.x, body.y);
    ray_at(w, entry);
    glow_replay(w);
    body.destroy();
    globals_of(w).telep[to_b ? 1 : 0] = 1;
}

// The body the carrier holds, made at the exit; false when the number names no body,
// and the carrier then stays for its timer to end the run.
bool deliver(Instance& carrier, const Instance& exit, double vehicle) {
    const int body = body_of_vehicle(vehicle);
    if (body < 0) return false;
    World& w = carrier.world();
    w.create_instance(body, exit.x - arrival_left_of_exit, exit.y);
    // Destroyed, it meets no other exit this step.
    carrier.destroy();
    return true;
}

// Among the exits 49 the carrier overlaps, the one nearest where the body entered: with
// two teleport B pairs in a level the area covers both exits, and the order of creation
// would pick one at random as far as the level is concerned.
const Instance* nearest_exit_b(const Instance& carrier) {
    World& w = carrier.world();
    const Shape& area = w.shape_of(carrier);
    const Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (const Instance* exit : w.all_of(k::OBJ_49_TELEPORT_B_EXIT)) {
        if (!shapes_overlap(area, w.shape_of(*exit))) continue;
        const double dx = exit->x - carrier.x, dy = exit->y - carrier.y;
        const double d = dx * dx + dy * dy;
        if (d < best_d) best = exit, best_d = d;
    }
    return best;
}

// Where teleport B takes the runner: the exit object O_PORTAL_OYO_02, which a level may
// stand apart from the exit 49 the body arrives at. With several, the one nearest that
// exit, so that two pairs in a level each keep their own; one the culling has put to
// sleep still counts, since only its place is read. A level with none: the exit itself.
const Instance& runner_destination(const Instance& exit) {
    World& w = exit.world();
    const Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (const Instance* portal : w.all_of(k::O_PORTAL_OYO_02)) {
        const double dx = portal->x - exit.x, dy = portal->y - exit.y;
        const double d = dx * dx + dy * dy;
        if (d < best_d) best = portal, best_d = d;
    }
    if (!best) best = w.first_including_inactive(k::O_PORTAL_OYO_02);
    return best ? *best : exit;
}

void carrier_look(Instance& carrier, double xscale, double yscale) {
    carrier.sprite_index = spr::S_TELEPORT_SYSTEM;
    carrier.visible = false;
    carrier.image_xscale = xscale;
    carrier.image_yscale = yscale;
    carrier.image_angle = 0;
    carrier.alarm[0] = carrier_patience;
}

// The death stops the runner as a body's death does: without the runner taking up the
// death's speed 0, it would run on through the death's wait, the view with it.
void lose_the_run(Instance& carrier) {
    World& w = carrier.world();
    w.create_instance(k::O_MUERTE_01, carrier.x, carrier.y);
    runner_takes_speed(w);
    carrier.destroy();
}

}  // namespace

void register_teleports(CollisionTable& t) {
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& body, Instance& entry) { default_entry(body, entry, false); });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& body, Instance& entry) { default_entry(body, entry, true); });
}

void TELEPORT_SYSTEM::on_create() { carrier_look(*this, 1, strip_height); }

void TELEPORT_SYSTEM::on_timer(int n) {
    if (n == 0) lose_the_run(*this);
}

void TELEPORT_SYSTEM::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_47_TELEPORT_A_EXIT, [](Instance& self, Instance& exit) {
        deliver(self, exit, globals_of(self).telep[0]);
    });
}

void TELEPORT_SYSTEM_02::on_create() { carrier_look(*this, area_scale, area_scale); }

void TELEPORT_SYSTEM_02::on_timer(int n) {
    if (n == 0) lose_the_run(*this);
}

void TELEPORT_SYSTEM_02::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_49_TELEPORT_B_EXIT, [](Instance& self, Instance& touched) {
        const Instance* exit = nearest_exit_b(self);
        if (!exit) exit = &touched;
        if (body_of_vehicle(globals_of(self).telep[1]) < 0) return;
        // The runner first: the new body takes its x from the runner within its first steps.
        if (Instance* runner = self.world().first(k::object294)) {
            const Instance& to = runner_destination(*exit);
            runner->x = to.x;
            runner->y = to.y;
        }
        deliver(self, *exit, globals_of(self).telep[1]);
    });
}

}  // namespace ritmo
