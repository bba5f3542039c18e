// The winners gallery: its button on the icon kit, the arrows' wrap and look, the picture.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/button.h"
#include "game/menus/winners.h"
#include "game/state/kinds/icon_kit.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Whole numbers from 1 to 9 step and wrap: 9 up gives 1, and 1 down gives 9. Anything else comes
// back unchanged, so 0, 10 and 3.5 are neither stepped nor pulled into range.
TEST(WinnersGallery, TheArrowsWrapAtBothEnds) {
    struct Case { double before; int by; double after; };
    for (auto [before, by, after] : {Case{1, 1, 2}, Case{8, 1, 9}, Case{9, 1, 1}, Case{1, -1, 9}, Case{9, -1, 8},
                                     Case{5, -1, 4}, Case{0, 1, 0}, Case{10, -1, 10}, Case{3.5, 1, 3.5}}) {
        EXPECT_EQ(stepped_winner(before, by), after) << before << " by " << by;
    }
}

// The value counts from 1 and the frame from 0, so winner 9 is frame 8. A tap's effect is looked
// for one step after the tap helper returns.
TEST(WinnersGallery, EachTapStepsThePictureOneStepLaterEvenUnderTheLock) {
    MenuScene m("O_MENU_GANADORES");
    m.s.step();
    ASSERT_EQ(m.g().mensajes[0], 1) << "the opening curtain holds the lock";
    Instance* next = m.first(k::O_RIGTH_WINNERS);
    Instance* previous = m.first(k::O_LEFT_WINNERS);
    EXPECT_EQ(next->image_xscale, 2);
    m.tap(previous);
    EXPECT_EQ(m.g().ganadores[0], 1) << "not in the release's step";
    EXPECT_EQ(previous->image_xscale, 2);
    m.s.step();
    EXPECT_EQ(m.g().ganadores[0], 9);
    EXPECT_EQ(m.first(k::O_GANADOR_01)->image_index, 8) << "the picture follows in that same step";
    // During the back button's transition.
    m.settle();
    m.key("escape");
    ASSERT_TRUE(m.s.world().exists(k::CLOSE));
    // Two taps from 9 pass the wrap and go on: 9 to 1, then 1 to 2, which is frame 1. The running
    // transition must not swallow either of them.
    m.tap(next);
    m.tap(next);
    m.s.step();
    EXPECT_EQ(m.g().ganadores[0], 2);
    EXPECT_EQ(m.first(k::O_GANADOR_01)->image_index, 1);
}

// Held, the arrow goes from scale 2 to 2.2. The pointer is let go away from it, so the size
// returns and ganadores stays at 1: only a release on the arrow counts as a tap.
TEST(WinnersGallery, AnArrowSwellsWhileHeld) {
    MenuScene m("O_MENU_GANADORES");
    const Instance* next = m.first(k::O_RIGTH_WINNERS);
    m.script_press(1640, 580, 5, 0, 0);
    m.s.step(3);
    EXPECT_DOUBLE_EQ(next->image_xscale, 2.2);
    EXPECT_DOUBLE_EQ(next->image_yscale, 2.2);
    m.s.step(5);
    EXPECT_EQ(next->image_xscale, 2) << "a release elsewhere";
    EXPECT_EQ(m.g().ganadores[0], 1);
}

// The 4 first moves the picture to frame 3. The 12 then matches no winner, so frame 3 must remain
// instead of being cleared or clamped.
TEST(WinnersGallery, ThePictureKeepsItsFrameForAValueOutsideTheNine) {
    MenuScene m("O_MENU_GANADORES");
    m.g().ganadores[0] = 4;
    m.s.step();
    m.g().ganadores[0] = 12;
    m.s.step();
    EXPECT_EQ(m.first(k::O_GANADOR_01)->image_index, 3);
}

TEST(WinnersGallery, TheButtonOnTheKitOpensTheGalleryUnderTheLockRule) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.s.step();
    m.tap(m.first(k::O_CREDITOS_ICONOS));
    EXPECT_FALSE(m.s.world().exists(k::CLOSE)) << "the opening curtain still holds the lock";
    m.settle();
    // Set before the gallery is entered, so frame 5 afterwards also shows that the room's entry
    // does not put the choice back to 1.
    m.g().ganadores[0] = 6;
    m.tap_and_leave(m.first(k::O_CREDITOS_ICONOS));
    EXPECT_EQ(m.room(), "O_MENU_GANADORES");
    m.s.step();
    EXPECT_EQ(m.first(k::O_GANADOR_01)->image_index, 5) << "the picture last viewed in this run";
}

TEST(WinnersGallery, TheButtonIgnoresTapsOnAScreenWhoseBackTargetIsTheGallerysOwn) {
    MenuScene m("O_MENU_GANADORES");
    m.settle();
    ASSERT_EQ(m.g().room_estable, 3);
    // The button is made by hand in the gallery after the curtain has settled, so the lock cannot
    // be what refuses the tap; what is left is room_estable being 3.
    Instance* button = m.s.world().create_instance(k::O_CREDITOS_ICONOS, 1000, 900);
    m.tap_and_leave(button);
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    EXPECT_EQ(m.room(), "O_MENU_GANADORES");
}

}  // namespace
}  // namespace ritmo
