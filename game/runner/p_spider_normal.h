// game/runner/p_spider_normal.h
// The spider body: a tap while it stands turns gravity over and shoots it across to the
// other floor side at a fixed speed, where it lands and runs on upside down.
#pragma once

#include "game/runner/body_frame.h"

namespace ritmo {

class P_SPIDER_NORMAL : public Kind<P_SPIDER_NORMAL, VehicleBody> {
public:
    double salto = 0;   // 1 from a tap until the pointer is let go: one flip a press

    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void fields(FieldVisitor& v) { v.field("salto", salto); }

    static void add_collisions(CollisionTable& t);
};

// The spider's shot toward its new floor side, px a step at both rates.
inline constexpr double spider_shot = 45;

}  // namespace ritmo
