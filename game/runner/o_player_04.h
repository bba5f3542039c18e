// game/runner/o_player_04.h
// The ball body: rolls along the floor side; a touch of the jump zone while it stands
// turns gravity over and pushes it toward the new floor side, and it falls there under
// the cube's strong pull. Its icon rolls by itself.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class O_PLAYER_04 : public Kind<O_PLAYER_04, VehicleBody> {
public:
    double salto = 0;   // 1 from a flip until the touch is let go over the jump zone

    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void fields(FieldVisitor& v) { v.field("salto", salto); }

    static void add_collisions(CollisionTable& t);
};

}  // namespace ritmo
