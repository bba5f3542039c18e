// The speed changers: the tiers 82 to 88, which set the run's speed factor and the
// walking tier of free movement, and the stop 81. Every step of contact, spent or not,
// has the runner take up the speed at its next step; only an armed changer writes it.
#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/families.h"
#include "game/contacts/o_act.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"

namespace ritmo {

namespace {

struct Tier {
    int kind;
    double factor;   // g.velocidad[0]
    double walking;  // g.valocidad[1]
};
constexpr Tier tiers[] = {
    {k::OBJ_82_SPEED_1, 0.25, 1}, {k::OBJ_83_SPEED_2, 0.5, 2}, {k::OBJ_84_SPEED_3, 1, 3}, {k::OBJ_85_SPEED_4, 2, 4},
    {k::OBJ_86_SPEED_5, 3, 5},    {k::OBJ_87_SPEED_6, 4, 6},   {k::OBJ_88_SPEED_7, 5, 7},
};

// Several of these take their speed or colour from the factor when they are made, so
// they go when it changes.
constexpr int decorative_particles[] = {k::O_PARTICULA_ACTS,   k::o_cuadrado_blanco_xddd, k::o_cuadrado_blanco_2,
                                        k::particula_view_xdd, k::O_PARTICULITAS_PATHS,  k::O_PARTICULA_VELOCIDAD};

void clear_decorative_particles(World& w) {
    for (int kind : decorative_particles) w.destroy_all(kind);
}

void take_tier(Instance& body, Instance& changer, const Tier& t) {
    World& w = body.world();
    Globals& g = globals_of(w);
    runner_takes_speed(w);
    if (!element_armed(changer)) return;
    if (real_eq(g.particulitas[0], 1)) clear_decorative_particles(w);
    g.velocidad[0] = t.factor;
    g.valocidad[1] = t.walking;
    ray_at(w, changer);
    glow_replay(w);
    // 30 at both rates: the changers do not halve their wait at 30 as orbs do.
    spend_latch(changer, 30);
}

// The stop shows nothing of its own with the detail on; in low detail (where the flash
// and the glow remove themselves) only its clearing of the particles is seen.
void take_stop(Instance& body, Instance& changer) {
    World& w = body.world();
    Globals& g = globals_of(w);
    runner_takes_speed(w);
    if (!element_armed(changer)) return;
    g.velocidad[0] = 0;
    if (real_eq(g.pobre[0], 1)) {
        clear_decorative_particles(w);
        ray_at(w, changer);
        glow_replay(w);
    }
    spend_latch(changer, 30);
}

}  // namespace

void register_speed(CollisionTable& t) {
    t.on(k::OBJ_81_SPEED_STOP, take_stop);
    for (const Tier& tier : tiers) t.on(tier.kind, [&tier](Instance& body, Instance& e) { take_tier(body, e, tier); });
}

}  // namespace ritmo
