// game/runner/p_voider_normal.h
// The voider body: a tap while it stands carries it straight through the floor it stands
// on and turns gravity over, so that it falls onto that floor's underside.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class P_VOIDER_NORMAL : public Kind<P_VOIDER_NORMAL, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;

    static void add_collisions(CollisionTable& t);
};

// How far a tap carries the voider through its floor, px at both rates: a floor thicker
// than this less the voider's own height leaves it inside, and it dies there.
inline constexpr double voider_pass = 105;

}  // namespace ritmo
