// game/runner/o_player_03.h
// The UFO body: every press of the jump zone throws it away from the floor side, in the
// air as on the ground, and a weak pull brings it back, its speed toward the floor side
// capped. Its icon is never turned.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_03 : public Kind<O_PLAYER_03, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;

    static void add_collisions(CollisionTable& t);
};

}  // namespace ritmo
