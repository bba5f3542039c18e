// The pads: the impulse pads 115 to 124 throw the body at every step of contact, without
// a press (the flip pad 118 only while armed), and the rise pad 464 starts the rise.
// No rule exists for 120.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/globals.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

enum class PadAngle { kept, negated, zero };

struct Pad {
    int kind;
    double at_60, at_30;   // the vertical speed under normal gravity; negated under reversed
    bool flips;            // gravity turned over after the throw
    PadAngle angle;
    int direction;         // g.dimension[0] given, or -1 to keep it
    bool latched;
    bool steady_glow;      // the glow replayed at 1 frame a step at both rates
};

constexpr int keep = -1, right = 0, left = 1;
using A = PadAngle;
constexpr Pad pads[] = {
    {k::OBJ_115_PAD_JUMP, -23, -46, false, A::kept, keep, false, true},
    {k::OBJ_116_PAD_JUMP_LOW, -15, -30, false, A::kept, keep, false, false},
    {k::OBJ_117_PAD_JUMP_HIGH, -30, -60, false, A::kept, keep, false, false},
    {k::OBJ_118_PAD_FLIP, -3, -6, true, A::kept, keep, true, false},
    {k::OBJ_119_PAD_FLIP_PUSH, -20, -40, true, A::negated, keep, false, false},
    {k::OBJ_121_PAD_PUSH_DOWN, 25, 50, false, A::zero, keep, false, false},
    {k::OBJ_122_PAD_PUSH_UP, -25, -50, false, A::zero, keep, false, false},
    {k::OBJ_123_PAD_JUMP_RIGHT, -25, -50, false, A::kept, right, false, false},
    {k::OBJ_124_PAD_JUMP_LEFT, -25, -50, false, A::kept, left, false, false},
};

void take_pad(Instance& body, Instance& pad, const Pad& p) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (p.latched && !element_armed(pad)) return;
    if (rule_rate(g) == 0) return;
    if (p.angle == A::negated) g.xang[0] = -g.xang[0];
    else if (p.angle == A::zero) g.xang[0] = 0;
    if (p.steady_glow) glow_replay_at(w, 1);
    else glow_replay(w);
    const int sign = gravity_sign(g);
    if (sign != 0) {
        body.vspeed = at_rate(g, p.at_60, p.at_30) * sign;
        // Only the direction is written: the runner keeps its speed until its timer 11
        // next fires, while what reads the direction each step follows at once.
        if (p.direction != keep) g.dimension[0] = p.direction;
        // After the throw, whose sign the old gravity chose: the body leaves its old
        // floor toward the side the new gravity pulls to.
        if (p.flips) g.gravedad[0] = -sign;
    }
    if (p.latched) spend_latch(pad, static_cast<int>(at_rate(g, 30, 15)));
}

// The rise pad: the same at every rate, only under one of the two gravities; no speed,
// no glow, no latch.
void take_rise_pad(Instance& body, Instance& pad) {
    World& w = body.world();
    Globals& g = globals_of(w);
    if (gravity_sign(g) == 0) return;
    g.modo[0] = 1;
    pose_cube_icon(w);
    ring_at(w, pad);
    light_flame(w, body);
}

}  // namespace

void register_pads(CollisionTable& t) {
    for (const Pad& p : pads) t.on(p.kind, [&p](Instance& body, Instance& e) { take_pad(body, e, p); });
    t.on(k::OBJ_464_PAD_RISE, take_rise_pad);
}

}  // namespace ritmo
