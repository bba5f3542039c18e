// game/runner/o_player_02.h
// The ship body: it never jumps; it falls under a steady pull and rises while the jump
// zone is held, its speed held within a cap both ways, and tilts with its speed.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_02 : public Kind<O_PLAYER_02, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);
};

// The ship's tilt, in degrees, for a vertical speed: speed times -3 (60) or -1.5 (30)
// running right, the opposite running left; nothing for any other direction.
std::optional<double> ship_tilt(double vspeed, double dimension, double rate);

}  // namespace ritmo
