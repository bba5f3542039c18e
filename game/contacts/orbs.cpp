// The orbs 99 to 112: they act only in a step in which the body overlaps them and the
// player presses. The latched orbs throw the body (and may flip gravity, set the icon's
// angle and turn the run); the mode orbs 105 and 106 start the rise or the dash.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

enum class OrbAngle { kept, zero, flip_push };
enum class OrbLatch { always, auto_run_only };

struct Orb {
    int kind;
    double at_60, at_30;   // the vertical speed under normal gravity; negated under reversed
    bool flips;            // gravity takes the other sign
    OrbAngle angle;
    int direction;         // g.dimension[0] given, or -1 to keep it (and the runner's speed)
    OrbLatch latch;
    bool burst;
};

constexpr int keep = -1, right = 0, left = 1;
using A = OrbAngle;
using L = OrbLatch;
constexpr Orb orbs[] = {
    {k::OBJ_99_ORB_JUMP, -15, -30, false, A::kept, keep, L::auto_run_only, true},
    {k::OBJ_100_ORB_JUMP_LOW, -10, -20, false, A::kept, keep, L::auto_run_only, true},
    {k::OBJ_101_ORB_JUMP_HIGH, -23, -46, false, A::kept, keep, L::auto_run_only, true},
    {k::OBJ_102_ORB_FLIP, -3, -6, true, A::zero, keep, L::always, true},
    {k::OBJ_103_ORB_FLIP_PUSH, 15, 30, true, A::flip_push, keep, L::always, true},
    {k::OBJ_104_ORB_PUSH_DOWN, 25, 50, false, A::zero, keep, L::always, true},
    {k::OBJ_107_ORB_JUMP_LEFT, -21, -42, false, A::kept, left, L::always, true},
    {k::OBJ_108_ORB_JUMP_RIGHT, -21, -42, false, A::kept, right, L::always, true},
    {k::OBJ_109_ORB_FLIP_LEFT, 15, 30, true, A::zero, left, L::always, true},
    {k::OBJ_110_ORB_FLIP_RIGHT, 15, 30, true, A::zero, right, L::always, true},
    {k::OBJ_111_ORB_JUMP_TOP, -32, -64, false, A::kept, keep, L::auto_run_only, true},
    {k::OBJ_112_ORB_FLIP_JUMP, -25, -50, true, A::zero, keep, L::always, false},
};

// Orb 103 turning normal gravity over gives 180 whichever question answered; turning it
// back gives 0 only after the first, the right button's.
double flip_push_angle(int sign, int press) { return sign == -1 && press == 1 ? 0 : 180; }

void take_orb(Instance& body, Instance& orb, const Orb& o) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (rule_rate(g) == 0) return;
    const int press = press_test(w);
    if (press == 0) return;
    // Even a spent direction orb has the runner follow the direction it last gave.
    if (o.direction != keep) runner_takes_speed(w);
    if (!element_armed(orb)) return;
    if (o.burst) burst_at(w, orb);
    glow_replay(w);
    // The sign is read before the flip, so one orb turns gravity over exactly once.
    const int sign = gravity_sign(g);
    if (sign != 0) {
        body.vspeed = at_rate(g, o.at_60, o.at_30) * sign;
        ring_at(w, orb);
        if (o.angle == A::zero) g.xang[0] = 0;
        else if (o.angle == A::flip_push) g.xang[0] = flip_push_angle(sign, press);
        if (o.flips) g.gravedad[0] = -sign;
        if (o.direction != keep) g.dimension[0] = o.direction;
    }
    // In free movement the plain jumps stay armed and act again at every press.
    if (o.latch == L::always || real_eq(g.mododejuego, 1)) spend_latch(orb, static_cast<int>(at_rate(g, 30, 15)));
}

// The rise (1) and the dash (2): no latch, no burst, no glow, no speed; the same at both
// rates, and only under one of the two gravities.
void take_mode_orb(Instance& body, Instance& orb, double mode) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (rule_rate(g) == 0 || press_test(w) == 0 || gravity_sign(g) == 0) return;
    g.modo[0] = mode;
    pose_cube_icon(w);
    ring_at(w, orb);
    light_flame(w, body);
}

}  // namespace

void register_orbs(CollisionTable& t) {
    for (const Orb& o : orbs) t.on(o.kind, [&o](Instance& body, Instance& e) { take_orb(body, e, o); });
    t.on(k::OBJ_105_ORB_RISE, [](Instance& body, Instance& e) { take_mode_orb(body, e, 1); });
    t.on(k::OBJ_106_ORB_DASH, [](Instance& body, Instance& e) { take_mode_orb(body, e, 2); });
}

}  // namespace ritmo
