// The six pointer predicates over a scripted timeline of presses, holds and releases.
#include <gtest/gtest.h>

#include <string>

#include "game/startup/pointer.h"
#include "game/state/kinds/demo.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// A block at (100, 100) to (164, 132) that asks the on-self questions.
struct PointerFixture {
    Scenario s;
    Instance* zone = nullptr;

    explicit PointerFixture(const std::string& script) {
        // A room whose view is the screen layer's size, so room and screen positions
        // differ only by the view's place.
        s.start("M_SELECT_LENGUAGE");
        zone = s.world().create_instance(k::DEMO_BLOCK, 100, 100);
        s.script(script);
    }
};

struct Answers {
    bool any_held, any_pressed, any_released, held_on_self, pressed_on_self, released_on_self;
    bool operator==(const Answers&) const = default;
};

std::string describe(const Answers& a) {
    return std::to_string(a.any_held) + std::to_string(a.any_pressed) + std::to_string(a.any_released) + " " +
           std::to_string(a.held_on_self) + std::to_string(a.pressed_on_self) + std::to_string(a.released_on_self);
}

Answers ask(const Instance& self, int button) {
    const World& w = self.world();
    return {Touch_AnyHeld(w, button),           Touch_AnyPressed(w, button),
            Touch_AnyReleased(w, button),       Touch_HeldOnSelf(self, button, 0),
            Touch_PressedOnSelf(self, button, 0), Touch_ReleasedOnSelf(self, button, 0)};
}

TEST(PointerPredicates, FollowTheTimelineOfTwoFingers) {
    PointerFixture f(
        "1 press 0 120 110\n"
        "3 release 0 120 110\n"
        "4 press 0 120 110\n"
        "5 press 1 500 400\n"      // a second finger, away from the zone
        "6 hold 0 300 300\n"       // the first slides off the zone
        "7 release 0 300 300\n"
        "8 release 1 500 400\n");
    // any held, pressed, released; on self held, pressed, released
    const Answers expected[] = {
        {1, 1, 0, 1, 1, 0},   // 1: a press step is held and pressed
        {1, 0, 0, 1, 0, 0},   // 2: held only
        {0, 0, 1, 0, 0, 1},   // 3: a release step is released and not held
        {1, 1, 0, 1, 1, 0},   // 4
        {1, 1, 0, 1, 0, 0},   // 5: the second finger presses again, elsewhere
        {1, 0, 0, 0, 0, 0},   // 6: slid off: no longer held on self
        {1, 0, 1, 0, 0, 0},   // 7: released away from the zone; the second finger still holds
        {0, 0, 1, 0, 0, 0},   // 8
        {0, 0, 0, 0, 0, 0},   // 9: nothing
    };
    for (int step = 1; step <= 9; ++step) {
        f.s.step();
        const Answers got = ask(*f.zone, 1);
        EXPECT_EQ(describe(got), describe(expected[step - 1])) << "step " << step;
        EXPECT_EQ(ask(*f.zone, 2), (Answers{})) << "button 2 at step " << step;
    }
}

TEST(PointerPredicates, ButtonTwoIsItsOwnQuestion) {
    PointerFixture f("1 press 0:2 120 110\n");
    f.s.step();
    EXPECT_EQ(describe(ask(*f.zone, 2)), describe({1, 1, 0, 1, 1, 0}));
    EXPECT_EQ(describe(ask(*f.zone, 1)), describe({}));
}

TEST(PointerPredicates, AnyDeviceOfTheTenCounts) {
    PointerFixture f("1 press 9 130 120\n");
    f.s.step();
    EXPECT_EQ(describe(ask(*f.zone, 1)), describe({1, 1, 0, 1, 1, 0}));
}

TEST(PointerPredicates, AnInvisibleZoneStillCatchesTheTouch) {
    PointerFixture f("1 press 0 120 110\n");
    f.zone->image_alpha = 0;
    f.s.step();
    EXPECT_TRUE(Touch_PressedOnSelf(*f.zone, 1, 0));
}

TEST(PointerPredicates, ModesPickTheRoomOrTheScreenPosition) {
    // With the view 100 pixels to the right, room x 120 is screen x 20 and room x 220
    // is screen x 120: over the zone in room terms only, then in screen terms only.
    PointerFixture f(
        "1 press 0 120 110\n"
        "2 release 0 120 110\n"
        "3 press 1 220 110\n");
    f.s.world().room().view.x = 100;
    f.s.step();
    EXPECT_TRUE(Touch_HeldOnSelf(*f.zone, 1, 0));
    EXPECT_FALSE(Touch_HeldOnSelf(*f.zone, 1, 1));
    EXPECT_FALSE(Touch_HeldOnSelf(*f.zone, 1, 2));
    f.s.step(2);
    EXPECT_FALSE(Touch_PressedOnSelf(*f.zone, 1, 0));
    EXPECT_TRUE(Touch_PressedOnSelf(*f.zone, 1, 1));
    EXPECT_TRUE(Touch_PressedOnSelf(*f.zone, 1, 2));   // raw pixels: the window is the layer's size
}

TEST(PointerPredicates, UndefinedButtonsAndModesAnswerFalse) {
    PointerFixture f("1 press 0 120 110\n");
    f.s.step();
    for (int b : {0, 3, -1}) {
        EXPECT_FALSE(Touch_AnyHeld(f.s.world(), b)) << b;
        EXPECT_FALSE(Touch_HeldOnSelf(*f.zone, b, 0)) << b;
    }
    EXPECT_FALSE(Touch_HeldOnSelf(*f.zone, 1, 3));
}

}  // namespace
}  // namespace ritmo
