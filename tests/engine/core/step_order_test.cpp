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

// The boundary events come before the collisions: a body that leaves the room while it
// overlaps an element, and ends itself on leaving, never meets the element.
TEST(StepOrder, LeavingTheRoomComesBeforeTheContacts) {
    testing::ActorWorld aw;
    const int box = aw.ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
    aw.ew.room("R", 800, 600);
    aw.ew.start("R");
    Actor* body = aw.actor(790, 300);
    Actor* element = aw.actor(830, 300);
    body->sprite_index = element->sprite_index = box;
    body->hspeed = 20;   // from 790 to 810: wholly outside, over the element
    body->hooks["outside_room"] = [](Actor& self) { self.destroy(); };
    actor_log.clear();
    aw.w().step();
    EXPECT_EQ(testing::only(actor_log, {"outside_room", "collide", "destroy"}),
              (EventLog{"1:outside_room", "1:destroy", "2:outside_room"}));
}

// View 0 is updated in the drawing, so a handler reading it during a step sees the view
// that the last drawing showed.
TEST(StepOrder, HandlersSeeTheViewOfThePreviousDrawing) {
    testing::ActorWorld aw;
    RoomDesc& r = aw.ew.room("R", 4000, 600);
    r.view.width = 400;
    r.view.follow_name = "ACTOR";
    aw.ew.start("R");
    Actor* a = aw.actor(1000, 300);
    a->hspeed = 10;
    std::vector<double> seen;
    a->hooks["step"] = [&seen](Actor& self) { seen.push_back(self.world().room().view.x); };
    a->hooks["end_step"] = a->hooks["step"];
    for (int s = 0; s < 3; ++s) aw.w().step();
    // Step 1 reads the view of the room start; each later step the one drawn before it.
    EXPECT_EQ(seen, (std::vector<double>{0, 0, 810, 810, 820, 820}));
    EXPECT_EQ(aw.w().room().view.x, 830);
}

}  // namespace
}  // namespace ritmo
