// game/demo/engine_demo.h
// Small kinds that show the engine at work in R_ENGINE_DEMO: a ball that falls under
// gravity and bounces off solid blocks, and a ticker whose timer re-arms itself.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// A solid block the ball bounces on.
class DEMO_BLOCK : public Kind<DEMO_BLOCK, Instance> {
public:
    void on_create() override;
};

// A ball under gravity; each bounce is counted in demo_bounces.
class DEMO_BALL : public Kind<DEMO_BALL, Instance> {
public:
    void on_create() override;
    void on_outside_room() override;
    static void add_collisions(CollisionTable& t);

    double bounces = 0;   // this ball's own count
    void fields(FieldVisitor& v) { v.field("bounces", bounces); }
};

// Counts a timer that re-arms itself every 10 steps.
class DEMO_TICKER : public Kind<DEMO_TICKER, Instance> {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

}  // namespace ritmo
