// game/runner/o_player_01.h
// The cube body: runs on the floor side, jumps when the jump zone gives it an impulse,
// falls under a strong pull, spins in the air and settles on quarter turns when it
// stands. Orbs and pads make it rise steadily or dash straight.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_01 : public Kind<O_PLAYER_01, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);

private:
    void move_normally();
    void dash();
    void rise();
};

// The cube's snap while it stands in normal motion, the same under both gravities:
// near 0 (or below -316), -270, -180 and -90 go to those; any other angle stays.
double cube_standing_snap(double angle);

}  // namespace ritmo
