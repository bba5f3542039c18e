// The menu buttons' one protocol: the hold's swell, the release over the button, the
// closing curtain and the lock, the room 30 steps later; and each variant of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/button.h"
#include "game/menus/mode_select.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

TEST(MenuButtonProtocol, AReleaseClosesTheCurtainAtOnceAndTheRoomChangesThirtyStepsLater) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    Instance* options = m.first(k::O_GRAFICS_OPCIONES);
    Instance* play = m.first(k::O_PLAY_LEVELS);
    m.tap(options);   // released in this step
    EXPECT_TRUE(m.s.world().exists(k::CLOSE)) << "the curtain in the step of the release";
    EXPECT_EQ(m.g().mensajes[0], 1);
    // The alarm holds the number of steps left until the room changes, and it is set in the step
    // of the release.
    EXPECT_EQ(options->alarm[0], menu_leave_steps);
    m.tap(play);   // during the transition: the lock keeps it out
    EXPECT_EQ(m.s.world().count(k::CLOSE), 1);
    // The curtain count alone would not show a second pending room change, so the other button's
    // alarm must still be 0.
    EXPECT_EQ(play->alarm[0], 0);
    // The second tap took three steps after the release, and 3 + 26 makes 29, one short of the
    // change.
    m.s.step(menu_leave_steps - 4);
    EXPECT_EQ(m.room(), "MENU_PRINCIPAL") << "29 steps after the release";
    EXPECT_TRUE(m.s.world().exists(k::CLOSE)) << "still shut";
    m.s.step();
    EXPECT_EQ(m.room(), "O_MENU_GRAPHICS");
}

TEST(MenuButtonProtocol, OnlyAReleaseOverTheButtonActsWhereverThePressBegan) {
    // px, py is where the press begins and rx, ry where it is released. Only the release point
    // decides acts: the first case presses on empty ground and still opens the options.
    struct Case { double px, py, rx, ry; bool acts; };
    // The options button stands at (400, 650), 300 by 110.
    for (auto [px, py, rx, ry, acts] : {Case{1000, 1000, 400, 650, true}, Case{400, 650, 1000, 1000, false},
                                        Case{400, 650, 400, 650, true}}) {
        SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py) + " to " + std::to_string(rx));
        MenuScene m("MENU_PRINCIPAL");
        m.settle();
        Instance* options = m.first(k::O_GRAFICS_OPCIONES);
        m.tap_from(px, py, rx, ry);
        EXPECT_EQ(m.s.world().exists(k::CLOSE), acts);
        EXPECT_DOUBLE_EQ(options->image_xscale, 1) << "released: back to rest";
        // tap_from ends in the step of the release, so the full delay lands on the step of the
        // room change.
        m.s.step(menu_leave_steps);
        EXPECT_EQ(m.room(), acts ? "O_MENU_GRAPHICS" : "MENU_PRINCIPAL");
    }
}

TEST(MenuButtonProtocol, SwellsWhileHeldOverAndNotAfterSlidingOff) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    Instance* options = m.first(k::O_GRAFICS_OPCIONES);
    // Script lines carry absolute step numbers, so t is the next step to run. The four events fall
    // in four successive steps, and each step call below plays one of them.
    const std::uint64_t t = m.now() + 1;
    m.s.script(std::to_string(t) + " press 0 400 650\n" + std::to_string(t + 1) + " hold 0 1000 1000\n" +
               std::to_string(t + 2) + " hold 0 400 650\n" + std::to_string(t + 3) + " release 0 400 650\n");
    m.s.step();
    EXPECT_DOUBLE_EQ(options->image_xscale, menu_held_scale) << "in the step of the press";
    EXPECT_DOUBLE_EQ(options->image_yscale, menu_held_scale);
    m.s.step();
    EXPECT_DOUBLE_EQ(options->image_xscale, 1) << "slid off";
    m.s.step();
    EXPECT_DOUBLE_EQ(options->image_xscale, menu_held_scale) << "back on";
    m.s.step();
    // The pointer is still over the button here, so it is the release and not a slide that brings
    // the scale back.
    EXPECT_DOUBLE_EQ(options->image_xscale, 1);
}

TEST(MenuButtonProtocol, TheNewScreensButtonsAnswerTenStepsAfterItsCurtain) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    m.tap_and_leave(m.first(k::O_PLAY_LEVELS));
    // The button looked up below exists only in the new room, so the test stops here if the change
    // did not happen.
    ASSERT_EQ(m.room(), "O_MENU_SELECT_MODE");
    EXPECT_EQ(m.g().mensajes[0], 1) << "its own opening curtain";
    m.s.step(6);
    m.tap(m.first(k::O_PLAY_QL_LEVELS));   // released 9 steps after the curtain was made
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    // The second tap is released three steps later, 12 after the curtain was made and so past the
    // ten-step lock.
    m.tap(m.first(k::O_PLAY_QL_LEVELS));
    EXPECT_TRUE(m.s.world().exists(k::CLOSE));
}

// Each variant changes one rule; a case sets the scene, taps (or keys) and checks.
struct VariantCase {
    const char* name;
    const char* room;
    // Gets the scene after settle(), when the opening curtain's lock is over, so a case that needs
    // the lock has to create it.
    std::function<void(MenuScene&)> run;
};

TEST(MenuButtonVariants, EachChangesItsOneRule) {
    const VariantCase cases[] = {
        {"story gate shut", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             m.g().story[1] = 0;
             // The refused tap makes no curtain and so leaves no lock behind, which lets the same
             // button be tapped again straight away once the story is open.
             m.tap(m.first(k::O_PLAY_DARKNESS));
             EXPECT_FALSE(m.s.world().exists(k::CLOSE));
             m.g().story[1] = 1;
             m.tap(m.first(k::O_PLAY_DARKNESS));
             EXPECT_TRUE(m.s.world().exists(k::CLOSE));
         }},
        {"black while gated", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             m.g().story[1] = 0;
             // The colour follows story[1] during a step, so the test runs one after each change
             // of the flag.
             m.s.step();
             for (int kind : {k::O_PLAY_BR_LEVELS, k::O_PLAY_IMPOSIBLE_LEVELS, k::O_PLAY_HALLOWEEN})
                 EXPECT_EQ(static_cast<Colour>(m.first(kind)->image_blend), c_black) << kind;
             EXPECT_EQ(static_cast<Colour>(m.first(k::O_PLAY_DARKNESS)->image_blend), c_white) << "gated, not black";
             m.g().story[1] = 1;
             m.s.step();
             EXPECT_EQ(static_cast<Colour>(m.first(k::O_PLAY_BR_LEVELS)->image_blend), c_white);
         }},
        {"story page", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             // Both buttons share the spot at y 540 and change places through y alone, with the
             // absent one parked at -2000, out of reach of a press.
             EXPECT_DOUBLE_EQ(m.first(k::O_PLAY_DARKNESS)->y, 540);
             EXPECT_DOUBLE_EQ(m.first(k::O_PLAY_NORMAL_XD)->y, -2000);
             m.tap(m.first(k::O_NEXT_SG_XD));
             EXPECT_DOUBLE_EQ(m.g().storyselect, 2);
             EXPECT_DOUBLE_EQ(m.first(k::O_PLAY_DARKNESS)->y, -2000) << "moved in the step of the page change";
             EXPECT_DOUBLE_EQ(m.first(k::O_PLAY_NORMAL_XD)->y, 540);
             EXPECT_DOUBLE_EQ(m.first(k::O_PLAY_NORMAL_XD)->x, 560) << "x is left alone";
         }},
        {"badge on hold", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             m.script_press(540, 300);   // the QL button, held
             m.s.step();
             EXPECT_DOUBLE_EQ(m.g().lugarmodes, 8) << "before any release";
         }},
        {"fade gate ignores the lock", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             m.g().poselect[0] = 2;
             // The button fades out while poselect[0] is 1, so it needs the whole rise to be back
             // at exactly 1, without which it would refuse the tap for its opacity and not for the
             // lock.
             m.s.step(battle_fade_steps);   // faded in again
             m.s.world().create_instance(k::CLOSE, 0, 0);   // the lock held
             Instance* battle = m.first(k::O_PLAY_BATTLE);
             ASSERT_DOUBLE_EQ(battle->image_alpha, 1);
             m.tap(battle);
             // The alarm is checked and not the curtain, because a CLOSE made by hand is already
             // in the room and would satisfy that test by itself.
             EXPECT_EQ(battle->alarm[0], menu_leave_steps);
         }},
        {"back: Esc and Backspace", "O_MENU_GRAPHICS",
         [](MenuScene& m) {
             m.key("escape");
             EXPECT_TRUE(m.s.world().exists(k::CLOSE));
             // Ten steps more than the delay, which leaves the scene in the main menu.
             m.s.step(40);
             EXPECT_EQ(m.room(), "MENU_PRINCIPAL");
             m.settle();
             m.s.world().goto_room("O_MENU_GRAPHICS");
             // The step lets the requested room start before settle() waits out its opening
             // curtain. The second key then meets the same state as the first.
             m.s.step();
             m.settle();
             m.key("backspace");
             EXPECT_TRUE(m.s.world().exists(k::CLOSE));
         }},
        {"instant under the lock", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             // This curtain holds the lock and is the one counted below, so a count of 2 would
             // mean that the arrow made its own.
             m.s.world().create_instance(k::CLOSE, 0, 0);
             m.tap(m.first(k::O_FLECHA_MODE_NEXT));
             EXPECT_DOUBLE_EQ(m.g().poselect[0], 2) << "at once";
             EXPECT_EQ(m.s.world().count(k::CLOSE), 1) << "no curtain of its own";
             m.tap(m.first(k::O_FLECHA_MODE_BACK));
             EXPECT_DOUBLE_EQ(m.g().poselect[0], 1);
         }},
        {"slide: cyan while held, no curtain", "MENU_PRINCIPAL",
         [](MenuScene& m) {
             Instance* slide = m.first(k::O_BACK_MENU_NORMAL);
             // Held for one step and released in the next, so the first step shows the colour of
             // the hold and the second the return to white.
             m.script_press(150, 950, 1);
             m.s.step();
             EXPECT_EQ(static_cast<Colour>(slide->image_blend), c_aqua);
             m.s.step();
             EXPECT_EQ(static_cast<Colour>(slide->image_blend), c_white);
             EXPECT_FALSE(m.s.world().exists(k::CLOSE));
             m.s.step();
             // A negative hspeed moves the object to the left.
             EXPECT_LT(slide->hspeed, 0) << "the slide, one step after the release";
         }},
        {"inert", "O_MENU_SELECT_MODE",
         [](MenuScene& m) {
             m.tap(m.first(k::O_NIVEL_5));
             m.tap(m.first(k::O_GG_MODES));
             EXPECT_FALSE(m.s.world().exists(k::CLOSE));
             // No curtain could also mean a room change still waiting, so the alarm must be idle
             // as well.
             EXPECT_EQ(m.first(k::O_NIVEL_5)->alarm[0], 0);
         }},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so globals, curtains and rooms changed by one variant
        // do not reach the next.
        MenuScene m(c.room);
        m.settle();
        c.run(m);
    }
}

}  // namespace
}  // namespace ritmo
