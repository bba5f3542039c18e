/*
 * Drops a ball that bounces off solid blocks and restarts on leaving the room, beside a ticker
 * that counts timer rounds; both add to shared globals, and the ticker draws its total.
 */
#include "game/demo/engine_demo.h"

#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/demo.h"
#include "game/state/sprites/demo.h"

namespace ritmo {

void DEMO_BLOCK::on_create() {
    sprite_index = spr::S_DEMO_BLOCK;
    solid = true;
    depth = 10;
}

void DEMO_BALL::on_create() {
    sprite_index = spr::S_DEMO_BALL;
    image_speed = 0.25;
    gravity = 0.5;
    hspeed = 2;
}

// A landing at vspeed 10 leaves at -8.
void DEMO_BALL::add_collisions(CollisionTable& t) {
    t.on(k::DEMO_BLOCK, [](Instance& self, Instance&) {
        auto& ball = static_cast<DEMO_BALL&>(self);
        // Put back before the motion by the engine; send it up again, a little slower.
        ball.vspeed = -ball.vspeed * 0.8;
        ball.bounces += 1;
        globals_of(ball).demo_bounces[0] += 1;
    });
}

// Only the place is reset; the ball keeps its speed.
void DEMO_BALL::on_outside_room() { x = xstart; y = ystart; }

void DEMO_TICKER::on_create() { alarm[0] = 10; }

void DEMO_TICKER::on_timer(int n) {
    if (n != 0) return;
    globals_of(*this).demo_ticks[0] += 1;
    // The alarm runs out once per setting: without this the count would stop at 1.
    alarm[0] = 10;
}

void DEMO_TICKER::on_draw() {
    // The cast keeps to_string from printing six decimals, as in 3.000000.
    world().draw_list().text(DrawText{0, "ticks " + std::to_string(static_cast<int>(globals_of(*this).demo_ticks[0])),
                                      x, y, HAlign::left, VAlign::top, 0xFFFFFF, 1});
}

}  // namespace ritmo
