// The legacy cube's own element rules. They keep one set of constants at both step rates
// and read no rate; their latched elements act again after 30 steps at either rate; a
// flash they make is a new full-screen flash each time, so flashes pile up over a run.
// The elements it has no rule of its own for it meets through the collision parent.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/runner/o_player_08.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/run_state.h"
#include "game/visuals/theme_colours.h"
#include "game/visuals/tiles.h"

namespace ritmo {

namespace {

using legacy_cube::rearm_steps;

constexpr int keep = -1, right = 0, left = 1;

// A new full-screen flash at view 0's top-left corner.
void flash(World& w) {
    const View& v = w.room().view;
    w.create_instance(k::O_RESPLANDOR_XD, v.x, v.y);
}

// The gravity after a flip from `sign` (1 or -1).
void flip_gravity(Globals& g, int sign) {
    if (sign != 0) g.gravedad[0] = -sign;
}

// ---- colour triggers ----

// Unlike the parent's rule it tints the level's themed tiles (once for each tile holder:
// none in the room, no tile changes) and flashes no glow.
void take_colour(Instance& body, Instance& trigger, double index) {
    World& w = body.world();
    trigger.destroy();
    globals_of(w).color[0] = index;
    if (const auto colour = theme_colour(index)) tint_themed_tiles(w, *colour);
    w.with(k::O_COLOR, [index](Instance& c) { apply_theme_tint(c, index); });
}

// ---- pads ----

enum class Angle { kept, negated, zero };

struct Pad {
    int kind;
    double speed;   // under normal gravity; negated under reversed
    bool flips;
    Angle angle;
    int direction;  // g.dimension[0] given, or keep
    bool latched;   // and then it flashes
};
constexpr Pad pads[] = {
    {k::OBJ_115_PAD_JUMP, -23, false, Angle::kept, keep, true},
    {k::OBJ_116_PAD_JUMP_LOW, -15, false, Angle::kept, keep, true},
    {k::OBJ_117_PAD_JUMP_HIGH, -30, false, Angle::kept, keep, true},
    {k::OBJ_118_PAD_FLIP, -3, true, Angle::kept, keep, true},
    {k::OBJ_119_PAD_FLIP_PUSH, -20, true, Angle::negated, keep, true},
    {k::OBJ_121_PAD_PUSH_DOWN, 25, false, Angle::zero, keep, false},
    {k::OBJ_122_PAD_PUSH_UP, -25, false, Angle::zero, keep, false},
    {k::OBJ_123_PAD_JUMP_RIGHT, -25, false, Angle::kept, right, true},
    {k::OBJ_124_PAD_JUMP_LEFT, -25, false, Angle::kept, left, true},
};

void turn_angle(Globals& g, Angle a) {
    if (a == Angle::negated) g.xang[0] = -g.xang[0];
    else if (a == Angle::zero) g.xang[0] = 0;
}

// The direction alone: unlike its direction portals and orbs, the pads leave the runner's
// speed as it is until something else has it recomputed.
void take_pad(Instance& body, Instance& pad, const Pad& p) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (p.latched && !element_armed(pad)) return;
    turn_angle(g, p.angle);
    if (p.latched) flash(w);
    const int sign = gravity_sign(g);
    if (sign != 0) body.vspeed = p.speed * sign;
    if (p.flips) flip_gravity(g, sign);
    if (p.direction != keep) g.dimension[0] = p.direction;
    if (p.latched) spend_latch(pad, rearm_steps);
}

// ---- orbs ----

enum class OrbAngle { kept, negated, from_180, negated_on_button_1 };

struct Orb {
    int kind;
    double speed;   // under normal gravity; negated under reversed
    bool flips;
    OrbAngle angle;
    int direction;  // g.dimension[0] given (and the runner re-timed), or keep
};
constexpr Orb orbs[] = {
    {k::OBJ_99_ORB_JUMP, -15, false, OrbAngle::kept, keep},
    {k::OBJ_100_ORB_JUMP_LOW, -10, false, OrbAngle::kept, keep},
    {k::OBJ_101_ORB_JUMP_HIGH, -23, false, OrbAngle::kept, keep},
    {k::OBJ_102_ORB_FLIP, -3, true, OrbAngle::negated_on_button_1, keep},
    {k::OBJ_103_ORB_FLIP_PUSH, 15, true, OrbAngle::from_180, keep},
    {k::OBJ_104_ORB_PUSH_DOWN, 25, false, OrbAngle::kept, keep},
    {k::OBJ_107_ORB_JUMP_LEFT, -21, false, OrbAngle::kept, left},
    {k::OBJ_108_ORB_JUMP_RIGHT, -21, false, OrbAngle::kept, right},
    {k::OBJ_109_ORB_FLIP_LEFT, 15, true, OrbAngle::negated, left},
    {k::OBJ_110_ORB_FLIP_RIGHT, 15, true, OrbAngle::negated, right},
    {k::OBJ_112_ORB_FLIP_JUMP, -25, true, OrbAngle::kept, keep},
};

// The press test is the parent's orbs': button 2 asked first, then button 1. Orb 102
// turns the angle over only when the answer came from the second question.
void take_orb(Instance& body, Instance& orb, const Orb& o) {
    World& w = body.world();
    Globals& g = globals_of(w);
    const int press = press_test(w);
    if (press == 0) return;
    // Even a spent turning orb has the runner take up the direction it last gave.
    if (o.direction != keep) runner_takes_speed(w);
    if (!element_armed(orb)) return;
    flash(w);
    // The sign before the flip: a flip orb pushes the body away from its new floor.
    const int sign = gravity_sign(g);
    if (sign != 0) body.vspeed = o.speed * sign;
    if (o.flips) flip_gravity(g, sign);
    if (o.angle == OrbAngle::negated || (o.angle == OrbAngle::negated_on_button_1 && press == 2))
        g.xang[0] = -g.xang[0];
    else if (o.angle == OrbAngle::from_180)
        g.xang[0] = 180 - g.xang[0];
    if (o.direction != keep) g.dimension[0] = o.direction;
    ring_at(w, orb);
    spend_latch(orb, rearm_steps);
}

// The rise (1) and the dash (2): no latch and no flash, in every step the press test
// passes, under either gravity; one flame at most.
void take_mode_orb(Instance& body, Instance& orb, double mode) {
    World& w = body.world();
    if (press_test(w) == 0) return;
    globals_of(w).modo[0] = mode;
    ring_at(w, orb);
    light_flame(w, body);
}

// ---- speed changers ----

struct Changer {
    int kind;
    double factor;   // g.velocidad[0]; the walking tier is left alone
};
constexpr Changer changers[] = {
    {k::OBJ_81_SPEED_STOP, 0}, {k::OBJ_82_SPEED_1, 0.25}, {k::OBJ_83_SPEED_2, 0.5}, {k::OBJ_84_SPEED_3, 1},
    {k::OBJ_85_SPEED_4, 2},    {k::OBJ_86_SPEED_5, 3},    {k::OBJ_87_SPEED_6, 4},   {k::OBJ_88_SPEED_7, 5},
};

// The runner is re-timed at every step of contact, spent or not.
void take_changer(Instance& body, Instance& changer, const Changer& c) {
    World& w = body.world();
    runner_takes_speed(w);
    if (!element_armed(changer)) return;
    globals_of(w).velocidad[0] = c.factor;
    if (c.kind != k::OBJ_81_SPEED_STOP) flash(w);
    spend_latch(changer, rearm_steps);
}

// ---- vehicle portals ----

struct VehiclePortal {
    int kind, body;
};
// The robot portal 75 makes the swing; the old robot portal 79 makes the robot. The cube
// and swing portals it meets through the parent.
constexpr VehiclePortal vehicle_portals[] = {
    {k::OBJ_72_SHIP_PORTAL, k::O_PLAYER_02},  {k::OBJ_74_UFO_PORTAL, k::O_PLAYER_03},
    {k::OBJ_75_ROBOT_PORTAL, k::O_PLAYER_06}, {k::OBJ_76_BALL_PORTAL, k::O_PLAYER_04},
    {k::OBJ_77_WAVE_PORTAL, k::O_PLAYER_05},  {k::OBJ_79_OLD_ROBOT_PORTAL, k::O_PLAYER_07},
};

// At its own height whatever the portal's, with no glow; the portal is left armed, so a
// new body that still touches it meets it through its own rules next step.
void take_vehicle_portal(Instance& body, int new_body) {
    body.world().create_instance(new_body, body.x, body.y);
    body.destroy();
}

// ---- the other portals ----

// Even when gravity already has the portal's sign the angle is turned over.
void take_gravity_portal(Instance& body, Instance& portal, double gravedad) {
    if (!element_armed(portal)) return;
    Globals& g = globals_of(body);
    g.modo[0] = 0;
    g.gravedad[0] = gravedad;
    g.xang[0] = -g.xang[0];
    spend_latch(portal, rearm_steps);
}

void take_size_portal(Instance& body, Instance& portal, double size) {
    if (!element_armed(portal)) return;
    static_cast<O_PLAYER_08&>(body).tamano = size;
    spend_latch(portal, rearm_steps);
}

// Both hand over the plain cube: the carrier makes O_PLAYER_01 at the exit.
void take_teleport(Instance& body, bool to_b) {
    World& w = body.world();
    w.create_instance(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM, body.x, body.y);
    body.destroy();
    globals_of(w).telep[to_b ? 1 : 0] = 1;
}

// A flash at the room's origin and the runner re-timed in every step of contact.
void take_direction_portal(Instance& body, Instance& portal, double dimension) {
    World& w = body.world();
    w.create_instance(k::O_RESPLANDOR_XD, 0, 0);
    runner_takes_speed(w);
    if (!element_armed(portal)) return;
    globals_of(w).dimension[0] = dimension;
    spend_latch(portal, rearm_steps);
}

}  // namespace

void O_PLAYER_08::add_element_rules(CollisionTable& t) {
    for (const ColourTrigger& c : colour_triggers())
        t.on(c.kind, [index = c.index](Instance& b, Instance& e) { take_colour(b, e, index); });
    for (const Pad& p : pads) t.on(p.kind, [&p](Instance& b, Instance& e) { take_pad(b, e, p); });
    for (const Orb& o : orbs) t.on(o.kind, [&o](Instance& b, Instance& e) { take_orb(b, e, o); });
    t.on(k::OBJ_105_ORB_RISE, [](Instance& b, Instance& e) { take_mode_orb(b, e, 1); });
    t.on(k::OBJ_106_ORB_DASH, [](Instance& b, Instance& e) { take_mode_orb(b, e, 2); });
    for (const Changer& c : changers) t.on(c.kind, [&c](Instance& b, Instance& e) { take_changer(b, e, c); });
    for (const VehiclePortal& v : vehicle_portals)
        t.on(v.kind, [body = v.body](Instance& b, Instance&) { take_vehicle_portal(b, body); });
    t.on(k::OBJ_38_GRAVITY_NORMAL, [](Instance& b, Instance& e) { take_gravity_portal(b, e, 1); });
    t.on(k::OBJ_39_GRAVITY_REVERSED, [](Instance& b, Instance& e) { take_gravity_portal(b, e, -1); });
    t.on(k::OBJ_42_SIZE_025, [](Instance& b, Instance& e) { take_size_portal(b, e, 0.25); });
    t.on(k::OBJ_43_SIZE_050, [](Instance& b, Instance& e) { take_size_portal(b, e, 0.5); });
    t.on(k::OBJ_44_SIZE_075, [](Instance& b, Instance& e) { take_size_portal(b, e, 0.75); });
    t.on(k::OBJ_46_TELEPORT_A, [](Instance& b, Instance&) { take_teleport(b, false); });
    t.on(k::OBJ_48_TELEPORT_B, [](Instance& b, Instance&) { take_teleport(b, true); });
    t.on(k::OBJ_53_DIRECTION_RIGHT, [](Instance& b, Instance& e) { take_direction_portal(b, e, 0); });
    t.on(k::OBJ_54_DIRECTION_LEFT, [](Instance& b, Instance& e) { take_direction_portal(b, e, 1); });
}

}  // namespace ritmo
