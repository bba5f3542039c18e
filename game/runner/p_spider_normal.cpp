#include "game/runner/p_spider_normal.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/runner/object294.h"
#include "game/startup/pointer.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

constexpr BodyTraits spider_traits{false, false};

// The spider's constants are the same at both rates.
constexpr double floor_piece_probe = 8;
constexpr double lift_off_floor = 5;
constexpr double spider_pull = 1.4;
// The robot's number: a spider entering teleport A comes out as a robot.
constexpr double hand_over = 7;

bool tap_held(const World& w) { return Touch_AnyHeld(w, 1) || Touch_AnyHeld(w, 2); }
bool let_go(const World& w) { return Touch_AnyReleased(w, 1) || Touch_AnyReleased(w, 2); }

}  // namespace

void P_SPIDER_NORMAL::on_create() {
    take_runner_x();
    salto = 0;
    create_body(spider_traits);
    Globals& g = globals_of(*this);
    g.xang[0] = image_angle;
    g.teni[0] = tamano;
}

void P_SPIDER_NORMAL::on_destroy() { destroy_body(k::O_ARANA_PRIMARIO); }

void P_SPIDER_NORMAL::on_begin_step() {
    World& w = world();
    Globals& g = globals_of(w);
    // A floor piece just ahead is a wall, in free movement too, shooting or not.
    if (blocked_ahead(*this, floor_piece_probe, k::O_PISO_01)) {
        die();
        return;
    }
    if (!tap_held(w) || !real_eq(salto, 0)) return;
    const auto up_in_air = airborne();
    if (!up_in_air || *up_in_air) return;
    const int sign = gravity_sign(g);
    g.modo[1] = 0;
    salto = 1;
    // Off the floor first, so that the shot of this step's middle finds it free.
    y -= sign * lift_off_floor;
    g.gravedad[0] = -sign;
}

void P_SPIDER_NORMAL::on_step() {
    World& w = world();
    Globals& g = globals_of(w);
    followed_in_menu(k::P_SPIDER_NORMAL);
    g.xang[0] = image_angle;
    take_runner_x();
    g.teni[0] = tamano;
    // Below under either gravity, as the ball looks: on a ceiling the spider is free
    // below, and the shot or the pull presses it on.
    const int sign = gravity_sign(g);
    if (real_eq(g.modo[1], 0)) {
        // The body's own opacity; its icon draws the spider.
        image_alpha = 0;
        if (sign != 0 && free_below()) vspeed = sign * spider_shot;
    } else if (real_eq(g.modo[1], 1)) {
        if (sign != 0 && free_below()) pull_toward_floor(spider_pull, sign);
    }
    if (let_go(w)) {
        g.modo[1] = 1;
        salto = 0;
    }
}

// Its own pace besides the runner's x, from the runner's table at 60 steps a second at
// either rate: at 30 the motion carries it half the runner's way, and the next step puts
// it back at the runner. A factor or direction off the table leaves the pace it had.
void P_SPIDER_NORMAL::on_end_step() {
    const Globals& g = globals_of(*this);
    if (const auto pace = runner_speed(g.velocidad[0], g.dimension[0], 60)) hspeed = *pace;
}

void P_SPIDER_NORMAL::add_collisions(CollisionTable& t) {
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& self, Instance& entry) {
        static_cast<P_SPIDER_NORMAL&>(self).hand_over_to_teleport_a(entry, hand_over);
    });
}

}  // namespace ritmo
