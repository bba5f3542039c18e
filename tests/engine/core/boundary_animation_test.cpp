// Outside-room, boundary and outside-view events; the animation frame and its end event.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/real.h"
#include "engine/draw/sprites.h"
#include "tests/engine/core/actor_kind.h"

namespace ritmo {
namespace {

using testing::Actor;
using testing::actor_kind;
using testing::actor_log;
using testing::EventLog;
using testing::only;

// Fixture with a 32x32 box sprite whose origin is its top left corner, in an 800x600 room seen
// through a 400x300 view. An actor at x therefore covers x to x + 32, which is where the numbers
// in the cases come from.
class Boundary : public ::testing::Test, public testing::ActorWorld {
protected:
    Boundary() {
        box = ew.sprites.add(SpriteInfo{"S_BOX", 32, 32, 0, 0, 1, full_mask(32, 32), 0});
        RoomDesc& r = ew.room("R", 800, 600);
        r.view.width = 400;
        r.view.height = 300;
        ew.start("R");
    }
    // The log is shared by the whole world and is not filtered by actor, so the result belongs to
    // one actor only while no other is alive. Clearing it first drops the events of creation and
    // of earlier steps.
    EventLog events_after_one_step(Actor* /*a*/) {
        actor_log.clear();
        w().step();
        return only(actor_log, {"outside_room", "intersect_boundary", "outside_view"});
    }
    int box = -1;
};

TEST_F(Boundary, EventsFollowWhereTheShapeLies) {
    struct Case { double x, y; bool outside_room, intersect, outside_view; };
    // Touching an edge is not overlapping it. At x = -32 the box spans -32 to 0 and is still
    // wholly outside, while at -31 one pixel lies in the room and it straddles. At 799 it spans
    // 799 to 831, so it crosses the room's edge and is also beyond the view.
    for (auto [x, y, out, cross, out_view] : {
             Case{100, 100, false, false, false},
             Case{-32, 100, true, false, true},     // wholly left of the room, touching its edge
             Case{-31, 100, false, true, false},
             Case{800, 100, true, false, true},
             Case{799, 100, false, true, true},
             Case{768, 568, false, false, true},    // in the far corner, touching both edges from inside
             Case{100, -40, true, false, true},
             Case{100, 590, false, true, true},
             Case{400, 100, false, false, true},    // touching the view's right edge from outside
             Case{368, 268, false, false, false},   // the view's far corner, from inside
             Case{390, 100, false, false, false},
         }) {
        Actor* a = actor(x, y);
        a->sprite_index = box;
        EventLog expected;
        const std::string id = std::to_string(a->id()) + ":";
        if (out) expected.push_back(id + "outside_room");
        if (cross) expected.push_back(id + "intersect_boundary");
        if (out_view) expected.push_back(id + "outside_view");
        EXPECT_EQ(events_after_one_step(a), expected) << x << "," << y;
        // Without this the next case's log would also hold this actor's events.
        a->destroy();
    }
}

TEST_F(Boundary, OutsideTheRoomFiresEveryStepWhileWhollyOutside) {
    Actor* a = actor(-200, 100);
    a->sprite_index = box;
    a->hspeed = 40;   // -160, -120, -80, -40, then 0: back inside
    std::vector<std::size_t> per_step;
    // The fifth step gives 0 only because motion comes before the check: the box is at -40 when
    // that step begins and at 0 when it is tested.
    for (int s = 0; s < 5; ++s) per_step.push_back(only(events_after_one_step(a), {"outside_room"}).size());
    EXPECT_EQ(per_step, (std::vector<std::size_t>{1, 1, 1, 1, 0}));
}

TEST_F(Boundary, AnInstanceWithoutAShapeStandsForItsPoint) {
    struct Case { double x, y; bool outside_room; };
    for (auto [x, y, out] : {Case{-1, 5, true}, {0, 0, false}, {400, 300, false}, {5, 601, true}}) {
        // No sprite is assigned, so only the position is tested; 0,0 counts as inside the room.
        Actor* a = actor(x, y);
        EventLog got = events_after_one_step(a);
        EXPECT_EQ(only(got, {"outside_room"}).size(), out ? 1u : 0u) << x << "," << y;
        EXPECT_TRUE(only(got, {"intersect_boundary"}).empty()) << "a point never straddles";
        a->destroy();
    }
}

// A kind that does not hear the animation's end.
class Deaf : public Kind<Deaf, Instance> {};
constexpr int deaf_kind = 2;

class Animation : public ::testing::Test, public testing::ActorWorld {
protected:
    Animation() {
        // Registered without a parent and built on Instance rather than Actor, so it inherits no
        // animation_end handler from the actor kind.
        ew.kinds.add(deaf_kind, "DEAF", no_kind, &make_kind_instance<Deaf>);
        four = ew.sprites.add(SpriteInfo{"S_FOUR", 16, 16, 0, 0, 4, full_mask(16, 16), 0});
        one = ew.sprites.add(SpriteInfo{"S_ONE", 16, 16, 0, 0, 1, full_mask(16, 16), 0});
        ew.room("R");
        ew.start("R");
    }
    int four = -1, one = -1;
};

TEST_F(Animation, TheFrameAdvancesByTheSpeedAndWrapsWithAnEndEvent) {
    // The ends are step numbers within the case, counted from 1.
    struct Case { double speed, start; int steps; double index; std::vector<std::uint64_t> ends; };
    // For speed 2.5 over four frames the index goes 2.5, then 5 wraps to 1 (end at step 2), 3.5,
    // then 6 wraps to 2 (end at step 4).
    for (const auto& [speed, start, steps, index, ends] : {
             Case{1, 0, 4, 0, {4}},
             Case{1, 0, 3, 3, {}},
             Case{0.5, 0, 9, 0.5, {8}},
             Case{0, 2.5, 10, 2.5, {}},
             Case{-1, 0, 4, 0, {1}},          // below the first frame: round to the last, an end
             Case{-0.5, 1, 3, 3.5, {3}},      // 0.5, 0 (still the first frame), -0.5
             Case{2.5, 0, 4, 2, {2, 4}},
             Case{0.05, 0, 160, 0, {80, 160}},   // sums of a decimal speed land on whole loops
             Case{0.1, 0, 10, 1, {}},
         }) {
        Actor* a = actor();
        a->sprite_index = four;
        a->image_speed = speed;
        a->image_index = start;
        std::vector<std::uint64_t> got;
        // The world and its step count carry on from case to case, so ends are measured from here.
        const std::uint64_t base = w().step_count();
        for (int s = 0; s < steps; ++s) {
            actor_log.clear();
            w().step();
            if (!only(actor_log, {"animation_end"}).empty()) got.push_back(w().step_count() - base);
        }
        EXPECT_NEAR(a->image_index, index, 1e-12) << "speed " << speed;
        // The shown frame has to tolerate rounding: ten additions of 0.1 give slightly less than 1
        // in doubles, yet frame 1 is expected.
        EXPECT_EQ(frame_to_show(a->image_index, 4), static_cast<int>(index)) << "speed " << speed;
        EXPECT_EQ(got, ends) << "speed " << speed;
        a->destroy();
    }
}

// Step by step the frame is exactly the whole sum's remainder within the frames, whether
// or not the kind hears the end, one round past the end or many.
TEST_F(Animation, TheFrameIsExactlyTheRemainderStepByStep) {
    for (int kind : {actor_kind, deaf_kind})
        for (int sprite : {one, four})
            for (double speed : {0.7, 1.5, 9.5, -0.3, -9.5, 0.25}) {
                Instance* a = w().create_instance(kind, 0, 0);
                a->sprite_index = sprite;
                a->image_speed = speed;
                const double frames = sprite == one ? 1 : 4;
                double expected = 0;
                for (int s = 0; s < 40; ++s) {
                    w().step();
                    expected += speed;
                    // Snapping must come before the wrap. A sum a hair under the frame count would
                    // otherwise stay below it and wrap one step late.
                    if (real_eq(expected, std::round(expected))) expected = std::round(expected);
                    // A remainder, not one subtraction, because a step can pass several rounds:
                    // 9.5 over one frame leaves 0.5. Below zero, -9.5 over four frames leaves
                    // -1.5, and adding 4 gives 2.5.
                    if (expected >= frames) expected = std::fmod(expected, frames);
                    else if (expected < 0) expected = std::fmod(expected, frames) + frames;
                    // A negative sum that is a whole number of rounds ends up equal to the frame
                    // count: 0.5 - 9.5 = -9 over one frame has remainder 0, plus 1 is 1, which
                    // must read as 0.
                    if (expected >= frames) expected = 0;
                    // Compared exactly, so the engine's arithmetic has to match this model bit for
                    // bit. The assertion stops at the first difference, since later steps build on
                    // it.
                    ASSERT_EQ(a->image_index, expected) << "kind " << kind << ", frames " << frames << ", speed "
                                                        << speed << ", step " << s + 1;
                }
                a->destroy();
            }
}

// A frame that no one reads for a while, through sleep and writes of its speed, sprite
// and frame, reads as the frame read after every step.
TEST_F(Animation, AFrameReadLateIsTheFrameOfEveryStep) {
    Instance* a = w().create_instance(deaf_kind, 0, 0);
    a->sprite_index = one;
    a->image_speed = 0.7;
    double expected = 0, speed = 0.7, frames = 1;
    // Steps the world n times and moves the model along with it. With awake false the world still
    // steps but the model stands still, as a sleeper's frame does not advance.
    auto steps = [&](int n, bool awake = true) {
        for (int s = 0; s < n; ++s) {
            w().step();
            if (!awake) continue;
            expected += speed;
            if (real_eq(expected, std::round(expected))) expected = std::round(expected);
            if (expected >= frames) expected = std::fmod(expected, frames);
            else if (expected < 0) expected = std::fmod(expected, frames) + frames;
            if (expected >= frames) expected = 0;
        }
    };
    // Nothing in these twelve steps reads image_index, so the check below is the first look at the
    // frame.
    steps(12);
    EXPECT_EQ(a->image_index, expected) << "after steps unread";
    w().deactivate_kind(deaf_kind);
    steps(7, false);
    w().activate_kind(deaf_kind);
    steps(5);
    // The steps already taken must count at 0.7 and only the later ones at -0.3, though the frame
    // has not been read in between.
    a->image_speed = speed = -0.3;
    steps(9);
    // The nine steps before this wrap within one frame, the next six within four.
    a->sprite_index = four;
    frames = 4;
    steps(6);
    // This both reads and writes the frame. The model adds 0.5 without wrapping, leaving that to
    // the next step.
    a->image_index += 0.5;
    expected += 0.5;
    steps(4);
    // The frame may now lie beyond the single frame of this sprite; the next step's remainder
    // brings it back into range.
    a->sprite_index = one;
    frames = 1;
    steps(30);
    // Reading through a pointer to const checks that the late frame is also right when the
    // instance cannot be modified by the reader.
    const Instance* copy = a;
    EXPECT_EQ(copy->image_index, expected) << "at the end";
}

// The sprite is left unset while the speed is 1, so the index must stay at 0. The log is not
// cleared between steps, so the last check covers all five.
TEST_F(Animation, NoSpriteNoAnimation) {
    Actor* a = actor();
    a->image_speed = 1;
    for (int s = 0; s < 5; ++s) w().step();
    EXPECT_EQ(a->image_index, 0);
    EXPECT_TRUE(only(actor_log, {"animation_end"}).empty());
}

}  // namespace
}  // namespace ritmo
