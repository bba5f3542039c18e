// game/runner/o_player_07.h
// The robot body: stands and runs on the floor side like the cube, but instead of
// jumping it boosts away from the floor at a fixed speed while the pointer holds, for at
// most 20 steps after it last touched a floor, and between boosts falls under a pull.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_07 : public Kind<O_PLAYER_07, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_step() override;

    static void add_collisions(CollisionTable& t);
};

// The boost's limit: steps after the last contact with a floor or ceiling.
inline constexpr int robot_boost_steps = 20;

}  // namespace ritmo
