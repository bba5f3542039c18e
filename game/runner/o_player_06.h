// game/runner/o_player_06.h
// The swing body: flies under a constant pull toward the floor side, and every press
// turns gravity over, so that it swings between floor and ceiling; its speed away from
// the floor side is capped, and its icon tilts with its speed.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_06 : public Kind<O_PLAYER_06, VehicleBody> {
public:
    void on_create() override;
    void on_destroy() override;   // also puts gravity back to normal
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;

    static void add_collisions(CollisionTable& t);
};

}  // namespace ritmo
