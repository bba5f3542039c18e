// The phases of one step, in their order.
#include <gtest/gtest.h>

#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_log;
using testing::EventLog;

TEST(StepOrder, OneInstanceReceivesEveryPhaseInOrder) {
    testing::ActorWorld aw;
    const int box = aw.ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
    RoomDesc& r = aw.ew.room("R", 800, 600);
    r.view.width = r.view.height = 100;
    aw.ew.room("R2");
    World& w = aw.ew.start("R");

    // Straddling the room's right edge, far outside the view, overlapping a partner, with
    // a timer due, a key and the pointer down over it: every phase has an event for it.
    Actor* one = aw.actor(780, 300);
    Actor* partner = aw.actor(790, 300);
    for (Actor* a : {one, partner}) {
        a->sprite_index = box;
        a->image_speed = 1;   // one frame: the animation ends every step
    }
    one->alarm[0] = 1;
    one->hspeed = 1;
    one->persistent = true;
    one->hooks["step"] = [](Actor& a) { actor_log.push_back("1:x " + std::to_string(static_cast<int>(a.x))); };
    one->hooks["intersect_boundary"] = one->hooks["step"];
    one->hooks["end_step"] = [](Actor& a) { a.world().goto_room("R2"); };

    RawInput in;
    in.keys_down.set(static_cast<std::size_t>(Key::a));
    in.buttons_down[0][0] = true;
    in.has_position[0] = in.position_in_room[0] = true;
    in.x[0] = 790;
    in.y[0] = 310;
    w.set_input(in);
    actor_log.clear();
    w.step();

    EventLog mine;
    for (const std::string& e : actor_log)
        if (e.rfind("1:", 0) == 0) mine.push_back(e.substr(2));
    EXPECT_EQ(mine, (EventLog{
                        "begin_step", "timer 0",
                        "key_held a", "key_pressed a",
                        "pointer_held 1", "pointer_pressed 1", "global_held 1", "global_pressed 1",
                        "step", "x 780",
                        // motion happened here
                        "intersect_boundary", "x 781", "outside_view",
                        "collide 2",
                        "end_step",
                        "animation_end",
                        "draw_begin", "draw", "draw_end", "draw_screen",
                        // pending work: the room change asked for in the end step
                        "room_end", "room_start",
                    }));
    EXPECT_EQ(w.room().name, "R2");
    EXPECT_EQ(w.count(testing::actor_kind), 1);
}

}  // namespace
}  // namespace ritmo
