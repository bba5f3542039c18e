// The mode-select screen: every mode button's target and globals, the gates, the story
// pages and the fade of the battle button.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/button.h"
#include "game/menus/mode_select.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// One row for each mode button. mode is the value lugarmodes must hold during the press,
// story_gate says whether story[1] at 0 keeps the button shut, and page is the storyselect value
// that puts it at y 540, or 0 for a button outside the story pages. globals may be null, and then
// only the room is checked.
struct ModeCase {
    int kind;
    double mode;
    bool story_gate;
    int page;
    const char* target;
    std::function<void(const Globals&)> globals;
};

TEST(ModeButtons, EachWritesItsModeWhileHeldAndEntersItsTargetWithItsGlobals) {
    const ModeCase cases[] = {
        {k::O_PLAY_STORY_MODE, 4, false, 0, "O_MENU_SELECT_MODE", nullptr},
        {k::O_PLAY_BR_LEVELS, 5, true, 0, "O_MENU_LVL_BR", nullptr},
        {k::O_PLAY_QL_LEVELS, 8, false, 0, "O_MENU_LVL_QL", nullptr},
        {k::O_PLAY_NORMAL_XD, 6, true, 2, "O_MENU_LEVELS", nullptr},
        {k::O_PLAY_WORLD_01, 7, true, 2, "O_MENU_ADVENTURE_LEVELS",
         [](const Globals& g) { EXPECT_EQ(g.posicion, 5) << "the map's cursor where it was"; }},
        {k::O_PLAY_DARKNESS, 2, true, 1, "O_MENU_LVL_DN", nullptr},
        {k::O_PLAY_IMPOSIBLE_LEVELS, 11, true, 0, "LVL_01_WORLD_08",
         [](const Globals& g) {
             EXPECT_EQ(g.practixd[0], 0);
             EXPECT_EQ(g.room_estable, 2);
             EXPECT_EQ(g.mododejuego, 2);
             EXPECT_EQ(g.world[1], 8);
             EXPECT_EQ(g.android, 1);
             EXPECT_EQ(g.windows, 0);
             EXPECT_EQ(g.muspace[0], 0);
         }},
        {k::O_PLAY_BATTLE, 4, false, 0, "R_NIVEL_PRUEBA", nullptr},
        {k::O_PLAY_PUZZLES, 3, true, 1, "O_MENU_LVL_SP", nullptr},
        {k::O_PLAY_FLATING, 4, true, 2, "VAULT_MASTER", nullptr},
        {k::O_PLAY_HALLOWEEN, 10, true, 0, "O_MENU_LVL_SW",
         [](const Globals& g) {
             EXPECT_EQ(g.muspace[0], 6);
             EXPECT_EQ(g.practixd[0], 0);
             EXPECT_EQ(g.room_estable, 2);
             EXPECT_EQ(g.mododejuego, 1);
             EXPECT_EQ(g.ya[0], 0);
             EXPECT_EQ(g.juego[0], 2);
             EXPECT_EQ(g.android, 0);
             EXPECT_EQ(g.windows, 1);
         }},
        // Into the level whose flag its badge shows.
        {k::O_PLAY_OMNISTRIX, 9, false, 0, "QL_OMNITRIX", [](const Globals& g) { EXPECT_EQ(g.practixd[0], 0); }},
        {k::O_PLAY_CUENTO, 1, false, 1, "R_INTRO_STORY", [](const Globals& g) { EXPECT_EQ(g.secuencia, 1); }},
        {k::O_PLAY_BEATS, 12, false, 0, "R_VALORES", nullptr},
        {k::O_PLAY_BROWSER, 1, false, 0, "O_MENU_BROWSER", nullptr},   // no badge: the start-up's 1 stays
    };
    // mode_rows reports its row count through the argument, so a mode row added there without a
    // case in this table fails here at once.
    int rows = 0;
    mode_rows(rows);
    EXPECT_EQ(rows, static_cast<int>(std::size(cases)));
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.target);
        MenuScene m("O_MENU_SELECT_MODE");
        m.settle();
        // Rows outside the story pages run on page 1. The others need their own page, because a
        // story button of the other page is parked at y -2000.
        m.g().storyselect = c.page == 0 ? 1 : c.page;
        m.g().poselect[0] = 2;   // the battle button faded in
        // These three start at values that make a change visible: practixd at 1 shows an entry
        // that clears it, posicion at 5 must survive the map's entry, and lugarmodes at 1 differs
        // from most badges.
        m.g().practixd[0] = 1;
        m.g().posicion = 5;
        m.g().lugarmodes = 1;
        m.s.step(battle_fade_steps);
        Instance* button = m.first(c.kind);
        ASSERT_NE(button, nullptr);
        if (c.page != 0) {
            EXPECT_DOUBLE_EQ(button->y, 540);
        }
        // Gated: with the story shut, a release does nothing.
        m.g().story[1] = 0;
        m.tap(button);
        // The gate stops only the curtain. The badge is written by the hold itself, so the next
        // check applies to gated and open buttons alike.
        EXPECT_EQ(m.s.world().exists(k::CLOSE), !c.story_gate);
        EXPECT_EQ(m.g().lugarmodes, c.mode) << "written while held";
        // This runs past the leave delay, so an open button has changed the room by now, and a
        // shut one has had time to prove that it does not. The button pointer is used again only
        // in the gated branch, where the room is still the same.
        m.s.step(menu_leave_steps + 5);
        if (c.story_gate) {
            EXPECT_EQ(m.room(), "O_MENU_SELECT_MODE");
            m.g().story[1] = 1;
            m.tap_and_leave(button);
        }
        // A negative index means that the world has no such room. The row's globals are then not
        // checked either.
        if (m.s.world().room_index(c.target) < 0) {
            EXPECT_EQ(m.room(), "O_MENU_SELECT_MODE") << "a room not built yet is not entered";
            continue;
        }
        EXPECT_EQ(m.room(), c.target);
        if (c.globals) c.globals(m.g());
    }
}

TEST(ModeButtons, OnlyTheStoryPagesButtonsCanBePressed) {
    MenuScene m("O_MENU_SELECT_MODE");
    m.settle();
    ASSERT_EQ(m.g().storyselect, 1);
    m.tap(560, 540);   // page 1: the story button stands there, the classic one at y -2000
    // The table above gives 1 for O_PLAY_CUENTO and 6 for O_PLAY_NORMAL_XD, so a 6 here would mean
    // that the parked page 2 button took the press.
    EXPECT_EQ(m.g().lugarmodes, 1);
    m.s.step(40);
    EXPECT_EQ(m.room(), "R_INTRO_STORY");
}

TEST(ModeButtons, TwoTapsOnThePageButtonBringPage1Back) {
    MenuScene m("O_MENU_SELECT_MODE");
    m.settle();
    Instance* next = m.first(k::O_NEXT_SG_XD);
    // The page button acts within the tap, so storyselect is read with no wait for a curtain or a
    // room change.
    m.tap(next);
    EXPECT_EQ(m.g().storyselect, 2);
    m.tap(next);
    EXPECT_EQ(m.g().storyselect, 1);
}

TEST(ModeButtons, TheStoryDotsShowThePage) {
    MenuScene m("O_MENU_SELECT_MODE");
    // Finds a dot by its x and returns its opacity. The -1 stays when no dot stands there, so a
    // missing or moved dot fails the comparison instead of passing as transparent.
    auto dot_alpha = [&](double x) {
        double a = -1;
        m.s.world().with(k::O_BOLITA_DE_STORY_UWU, [&](Instance& d) {
            if (d.x == x) a = d.image_alpha;
        });
        return a;
    };
    m.s.step();
    EXPECT_EQ(dot_alpha(930), 1);
    EXPECT_EQ(dot_alpha(990), 0.5);
    m.g().storyselect = 2;
    m.s.step();
    EXPECT_EQ(dot_alpha(930), 0.5);
    EXPECT_EQ(dot_alpha(990), 1);
}

// With poselect[0] at 1 the button fades out, with 2 it fades in, by 0.075 a step. Falling from 1,
// 13 steps leave 0.025, still above 0, so a 14th is taken and ends at -0.05. Rising from there, 13
// steps give 0.925 and the 14th lands on 1, which is the value the button needs before it acts.
TEST(ModeButtons, TheBattleButtonFadesOnItsGridAndActsOnlyAtFullOpacity) {
    MenuScene m("O_MENU_SELECT_MODE");
    Instance* battle = m.first(k::O_PLAY_BATTLE);
    m.s.step(battle_fade_steps);
    EXPECT_DOUBLE_EQ(battle->image_alpha, 1 - 0.075 * 14) << "page 1: faded out to -0.05";
    m.s.step(5);
    EXPECT_DOUBLE_EQ(battle->image_alpha, 1 - 0.075 * 14) << "and stays";
    m.g().poselect[0] = 2;
    // The tap takes three steps and ends with its release, so stopping three short puts that
    // release in step battle_fade_steps of the rise.
    m.s.step(battle_fade_steps - 3);
    EXPECT_LT(battle->image_alpha, 1);
    m.tap(battle);   // released in the fade-in's last step, over opacity 0.925
    EXPECT_EQ(battle->alarm[0], 0) << "not yet at 1";
    EXPECT_EQ(battle->image_alpha, 1.0) << "exactly 1 at the end of the rise";
    m.tap(battle);
    EXPECT_EQ(battle->alarm[0], menu_leave_steps);
    m.g().poselect[0] = 1;
    m.s.step();
    m.tap(battle);
    EXPECT_EQ(m.g().lugarmodes, 4) << "held at any opacity";
}

}  // namespace
}  // namespace ritmo
