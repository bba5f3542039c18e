// The main menu: the pointer, the two dual-role buttons, the slide, quitting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/menus/button.h"
#include "game/menus/main_menu.h"
#include "game/state/assets.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// The cycle is 30 steps down by 0.01, 30 steps up and one step held, 61 in all. The list holds the
// scale after each step, so index 29 is the bottom at 0.70 and index 59 the top at 1.00.
TEST(MainMenuPointer, PulsesOnA61StepCycle) {
    MenuScene m("MENU_PRINCIPAL");
    Instance* pointer = m.first(k::M_DECO_02);
    std::vector<double> scales;
    // One step more than the cycle: index 61 has to repeat index 0, which shows the held step
    // lasts just one step.
    for (int i = 0; i < 62; ++i) {
        m.s.step();
        scales.push_back(pointer->image_xscale);
        EXPECT_DOUBLE_EQ(pointer->image_yscale, pointer->image_xscale);
    }
    EXPECT_NEAR(scales[0], 0.99, 1e-12);
    EXPECT_NEAR(scales[29], 0.70, 1e-12) << "30 steps down";
    EXPECT_NEAR(scales[30], 0.71, 1e-12);
    EXPECT_NEAR(scales[59], 1.00, 1e-12) << "30 steps up";
    EXPECT_NEAR(scales[60], 1.00, 1e-12) << "one step held";
    EXPECT_NEAR(scales[61], 0.99, 1e-12) << "and again";
}

// Each tap here presses on a button and releases at (1000, 1000), away from it. The press alone
// moves the pointer and sets lugar, while the release elsewhere starts no room change.
TEST(MainMenuPointer, StandsBesideTheButtonLastHeld) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    Instance* pointer = m.first(k::M_DECO_02);
    // The position is copied before the taps because the pointer instance itself is moved by them.
    const double placed_x = pointer->x, placed_y = pointer->y;
    EXPECT_EQ(m.g().lugar, 0);
    m.tap_from(900, 800, 1000, 1000);   // the icons button held, released away
    EXPECT_EQ(m.g().lugar, 2);
    EXPECT_DOUBLE_EQ(pointer->x, 600);
    EXPECT_DOUBLE_EQ(pointer->y, 800);
    m.tap_from(760, 449, 1000, 1000);
    EXPECT_DOUBLE_EQ(pointer->x, 456);
    EXPECT_DOUBLE_EQ(pointer->y, 449);
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    EXPECT_TRUE(placed_x == 456 && placed_y == 449) << "placed beside the play button";
}

// The two buttons read roomis for both picture and target. Values 1 and 2 lead to different rooms;
// 0 and 3 stand for a screen where the button has no target, so the room stays MENU_PRINCIPAL.
TEST(MainMenuButtons, PlayAndIconsChooseTheirPictureAndTargetByTheScreen) {
    struct Case { double roomis; int kind; int picture; const char* target; };
    for (auto [roomis, kind, picture, target] :
         {Case{1, k::O_PLAY_LEVELS, spr::S_BOTTON_PLAY, "O_MENU_SELECT_MODE"},
          Case{2, k::O_PLAY_LEVELS, spr::S_MAVENTURE_MODE_CLICK, "O_MENU_ADVENTURE_LEVELS"},
          Case{1, k::O_SELECT_ICONS_XD, spr::S_SELECT_ICONS, "O_MENU_ICONOS_XD"},
          Case{2, k::O_SELECT_ICONS_XD, spr::O_LEVELS_NORMAL_CLICK, "O_MENU_LEVELS"},
          Case{0, k::O_PLAY_LEVELS, spr::S_BOTTON_PLAY, "MENU_PRINCIPAL"},
          Case{3, k::O_SELECT_ICONS_XD, spr::S_SELECT_ICONS, "MENU_PRINCIPAL"}}) {
        SCOPED_TRACE(std::to_string(roomis) + " " + target);
        MenuScene m("MENU_PRINCIPAL");
        m.settle();
        // roomis is changed only after the opening curtain has let go, and the step that follows
        // lets the button choose its picture before it is checked.
        m.g().roomis = roomis;
        // A start value other than 0, so that the reset to 0 by the play button on screen 2 can be
        // seen.
        m.g().posicion = 5;
        m.s.step();
        Instance* button = m.first(kind);
        EXPECT_EQ(static_cast<int>(button->sprite_index), picture);
        EXPECT_EQ(button->image_index, 0);
        m.tap_and_leave(button);
        EXPECT_EQ(m.room(), target);
        if (roomis == 2 && kind == k::O_PLAY_LEVELS) {
            EXPECT_EQ(m.g().posicion, 0) << "the map's start node";
        }
        if (roomis == 0 || roomis == 3) {
            EXPECT_FALSE(m.s.world().exists(k::OPEN)) << "no room change, no opening curtain";
            m.s.step(5);
            EXPECT_EQ(m.g().mensajes[0], 0) << "the closing curtain ran out and let go";
        }
    }
}

// A fresh scene for each button, since a tap leaves the menu and its instances behind.
TEST(MainMenuButtons, EachLeadsToItsScreen) {
    struct Case { int kind; const char* target; };
    for (auto [kind, target] : {Case{k::O_SELECT_ONLINE, "O_MENU_ARCHIVEMENTS"},
                                Case{k::O_GRAFICS_OPCIONES, "O_MENU_GRAPHICS"},
                                Case{k::O_CHANGE_LENUAGE, "M_SELECT_LENGUAGE"}}) {
        MenuScene m("MENU_PRINCIPAL");
        m.settle();
        m.tap_and_leave(m.first(kind));
        EXPECT_EQ(m.room(), target);
    }
}

// The alpha is still below one half when the input lock is already free, so this tap lands during
// the fade and must work all the same.
TEST(MainMenuButtons, TheEditorButtonFadesInAndActsMeanwhile) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    Instance* editor = m.first(k::O_SELECT_ONLINE);
    EXPECT_LT(editor->image_alpha, 0.5);
    m.tap_and_leave(editor);
    EXPECT_EQ(m.room(), "O_MENU_ARCHIVEMENTS");
}

// The tap runs its press, hold and release steps before it returns, so the count starts at the
// release: the game still runs after menu_leave_steps - 1 further steps and ends on the next one.
TEST(MainMenuButtons, QuitEndsTheGameThirtyStepsAfterTheReleaseUnderTheCurtain) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    m.tap(m.first(k::O_EXIT));
    m.s.step(menu_leave_steps - 1);
    EXPECT_FALSE(m.s.world().game_ended());
    EXPECT_TRUE(m.s.world().exists(k::CLOSE));
    m.s.step();
    EXPECT_TRUE(m.s.world().game_ended());
}

// The language number counts from 1 and the frame from 0, so language 1 shows frame 0 and language
// 2 frame 1.
TEST(MainMenuButtons, TheLanguageButtonShowsTheLanguageChosen) {
    for (auto [lenguaje, frame] : {std::pair{1.0, 0}, {2.0, 1}}) {
        MenuScene m("MENU_PRINCIPAL");
        m.g().lenguaje = lenguaje;
        m.s.step();
        EXPECT_EQ(m.first(k::O_CHANGE_LENUAGE)->image_index, frame);
    }
}

TEST(MainMenuFloor, FollowsTheScreenShown) {
    MenuScene m("MENU_PRINCIPAL");
    Instance* floor = m.first(k::O_PISOS);
    // Only screen 2 shows frame 0. The list starts and ends with it in one scene, so the floor has
    // to change in both directions.
    for (auto [roomis, frame] : {std::pair{2.0, 0}, {3.0, 1}, {1.0, 1}, {0.0, 1}, {2.0, 0}}) {
        m.g().roomis = roomis;
        m.s.step();
        EXPECT_EQ(floor->image_index, frame) << roomis;
    }
}

TEST(MainMenuSlide, CarriesThePanelsOffTheScreenOnceEvery50Steps) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    struct Start { int kind; double x, y; };
    std::vector<Start> starts;
    const int panels[] = {k::O_GRAFICS_OPCIONES, k::O_RATE_APP, k::O_TITULO,   k::O_PLAY_LEVELS,
                          k::O_NIVEL_3,          k::O_INFO_NEW, k::O_NIVEL_4, k::O_BACK_MENU_NORMAL};
    // Start positions are stored as values, because the instances move during the slide.
    for (int kind : panels) starts.push_back({kind, m.first(kind)->x, m.first(kind)->y});
    const double icons_x = m.first(k::O_SELECT_ICONS_XD)->x;
    m.tap(m.first(k::O_BACK_MENU_NORMAL));
    // One step beyond the slide's length, so that panels with a stopping rule have stopped and
    // those without one have visibly gone further.
    m.s.step(slide_steps + 1);
    for (const Start& st : starts) {
        const Instance* p = m.first(st.kind);
        // The straight-line distance is used so that one figure serves whichever way a panel
        // moves.
        const double moved = std::hypot(p->x - st.x, p->y - st.y);
        const bool stops = st.kind == k::O_GRAFICS_OPCIONES || st.kind == k::O_TITULO ||
                           st.kind == k::O_PLAY_LEVELS || st.kind == k::O_BACK_MENU_NORMAL;
        if (stops) {
            EXPECT_NEAR(moved, 999.9, 1e-6) << st.kind;
        }
        else EXPECT_GT(moved, 999.9 + 10) << "a picture with no rules keeps moving: " << st.kind;
        // Passing one edge is enough: left of -100, right of 2020, above -60 or below 1140.
        const double l = p->x, t = p->y;
        EXPECT_TRUE(l < -100 || l > 2020 || t < -60 || t > 1140) << "off the screen: " << st.kind;
    }
    EXPECT_EQ(m.first(k::O_SELECT_ICONS_XD)->x, icons_x) << "the icons button stays";
    EXPECT_EQ(m.g().posiciones[0], 1);
    // A second release within the 50 steps starts nothing: the slide button is off the
    // screen by now, so its rule is asked directly, as a release over it would.
    m.g().posiciones[0] = 1;
    Instance* slide = m.first(k::O_BACK_MENU_NORMAL);
    // Taken after the options button has come to rest, so a later difference can only come from a
    // new slide.
    const double x_before = m.first(k::O_GRAFICS_OPCIONES)->x;
    // The alarm comes due within the two steps below, so a rule that ignored the flag would
    // already have moved the options button.
    slide->alarm[0] = 1;
    m.s.step(2);
    EXPECT_EQ(m.first(k::O_GRAFICS_OPCIONES)->x, x_before) << "no new slide while the flag is set";
    m.s.step(10);
    EXPECT_EQ(m.g().posiciones[0], 0) << "freed 50 steps after the slide";
}

TEST(MainMenuSlide, TwoReleasesWithin50StepsSlideOnce) {
    MenuScene m("MENU_PRINCIPAL");
    m.settle();
    Instance* options = m.first(k::O_GRAFICS_OPCIONES);
    const double x0 = options->x;
    m.tap(m.first(k::O_BACK_MENU_NORMAL));
    // The slide button has been moving left since the first release, so the second tap is aimed
    // three steps of travel to the left of x 150.
    m.tap(150 - 3 * slide_speed, 950);   // over the slide button as it moves off
    // Long enough for a second slide to show: it would carry the options button further than the
    // single 999.9 checked below.
    m.s.step(80);
    EXPECT_NEAR(options->x, x0 - 999.9, 1e-6);
}

}  // namespace
}  // namespace ritmo
