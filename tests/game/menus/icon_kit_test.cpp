// The icon kit: the tab previews, the marker and the title, choosing a tab and the
// background panel; the grid's cells and pages; the pick and what it saves.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/ini.h"
#include "game/menus/icon_grid.h"
#include "game/menus/icon_kit.h"
#include "game/state/assets.h"
#include "game/state/kinds/icon_kit.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Drives the icon screen O_MENU_ICONOS_XD by taps and by direct writes to the globals.
// g.selection[0] holds the tab, 1 to 6, and g.sprites[0] the page; the cells, the marker and the
// title follow them, so a test sets them, runs a step and looks at the instances. A tap on a cell
// puts its value into the current tab's choice, writes the six choices to the save and re-makes
// the row of selectors. A selector pointer fetched before a pick must therefore be fetched again
// after it.
std::string sprite_name(MenuScene& m, const Instance* i) {
    const SpriteInfo* s = m.s.world().sprites().get(static_cast<int>(i->sprite_index));
    return s ? s->name : "";
}

// Finds a cell by its exact grid position, since the cells and the seed share one kind and the
// order of instances says nothing about their place. Gives nullptr when no instance stands there,
// so callers pass cells from 1 to 24.
Instance* cell(MenuScene& m, int c) {
    for (Instance* i : m.s.instances(k::CUBO_01))
        if (static_cast<double>(i->x) == icon_cell_x(c) && static_cast<double>(i->y) == icon_cell_y(c)) return i;
    return nullptr;
}

// Wraps the table that icon_tabs returns, with the count it hands back through its argument, so
// that tests can loop over it. The span owns nothing and is a view of that table.
std::span<const IconTab> every_icon_tab() {
    int count = 0;
    const IconTab* tabs = icon_tabs(count);
    return {tabs, static_cast<std::size_t>(count)};
}

// The sprite, the frame (not looked at when below 0) and the speed an instance shows.
void expect_shows(MenuScene& m, const Instance* i, const char* sprite, double frame, double speed) {
    EXPECT_EQ(sprite_name(m, i), sprite);
    // A negative frame skips the check: an animated special cube has no fixed frame to compare,
    // and an empty cell's frame does not matter.
    if (frame >= 0) {
        EXPECT_EQ(i->image_index, frame);
    }
    EXPECT_EQ(i->image_speed, speed);
}

// A tap on a cell's overlay, which lies over the cell.
void tap_cell(MenuScene& m, int c) { m.tap(icon_cell_x(c), icon_cell_y(c)); }

TEST(IconKit, EachSelectorPreviewsItsChoiceAsTheVehicleShowsIt) {
    struct Case {
        int selector;
        // A pointer to member lets each row name the global it writes, so one loop body serves the
        // six choices.
        NumArray<1> Globals::*choice;
        double value;
        const char* sprite;
        double frame, speed;
    };
    // The frame is not always the stored value: swing 4 shows frame 7, and the grid test below has
    // swing 3 at frame 5, while the other five sheets use the value itself. Ship 27 is previewed
    // too, although the grid's ship tab stops at 23.
    for (auto c : {Case{k::O_SWINGS_SELECTOR, &Globals::swingnew, 4, "S_PLAYER_06", 7, 0},
                   Case{k::O_NAVES_SELECTOR, &Globals::navesnew, 27, "S_PLAYER_02", 27, 0},
                   Case{k::O_CUBOS_SELECTOR, &Globals::cubosnew, 140, "S_PLAYER_01", 140, 0},
                   Case{k::O_UFO_SELECTOR, &Globals::ufosnew, 15, "S_PLAYER_03", 15, 0},
                   Case{k::O_WAVES_SELECTOR, &Globals::wavesnew, 7, "S_PLAYER_05", 7, 0},
                   Case{k::O_BALLS_SELECTOR, &Globals::ballsnew, 30, "S_PLAYER_04", 30, 0},
                   // Outside the table: the frame it was made with, still.
                   Case{k::O_NAVES_SELECTOR, &Globals::navesnew, 31, "S_PLAYER_02", 0, 0},
                   Case{k::O_SWINGS_SELECTOR, &Globals::swingnew, 11, "S_PLAYER_06", 0, 0},
                   Case{k::O_CUBOS_SELECTOR, &Globals::cubosnew, 500, "S_PLAYER_01", 0, 0}}) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.value));
        MenuScene m("O_MENU_ICONOS_XD");
        (m.g().*c.choice)[0] = c.value;
        m.s.step();
        expect_shows(m, m.first(c.selector), c.sprite, c.frame, c.speed);
    }
}

TEST(IconKit, TheCubePreviewPlaysASpecialUntilAPickShowsTheSheetAgain) {
    MenuScene m("O_MENU_ICONOS_XD");
    // Thousands stand for the special cubes, each with a sprite of its own: 1000 is
    // S_CUBO_ESPECIAL_01 and 3000 is S_CUBO_ESPECIAL_03. These play, hence the speed of 1, where
    // the sheet's cubes stand still.
    m.g().cubosnew[0] = 3000;
    m.s.step(3);
    const Instance* cube = m.first(k::O_CUBOS_SELECTOR);
    EXPECT_EQ(sprite_name(m, cube), "S_CUBO_ESPECIAL_03");
    EXPECT_EQ(cube->image_speed, 1);
    // Cell 12 on page 1 is cube 12.
    tap_cell(m, 12);
    // The pick has replaced the selector, so the old pointer must not be read any more.
    cube = m.first(k::O_CUBOS_SELECTOR);
    EXPECT_EQ(m.g().cubosnew[0], 12);
    EXPECT_EQ(sprite_name(m, cube), "S_PLAYER_01");
    // The sheet is back in the release itself; the frame and the speed are looked at after the new
    // selector has had a step.
    m.s.step();
    EXPECT_EQ(cube->image_index, 12);
    EXPECT_EQ(cube->image_speed, 0);
}

TEST(IconKit, TheBallPreviewTurnsAndStartsAgainAfterEveryPick) {
    MenuScene m("O_MENU_ICONOS_XD");
    // Ten steps carry the ball away from its first angles, so that the -6 expected after the pick
    // can only come from a new instance that starts at 0 and has turned once.
    m.s.step(10);
    const double before = m.first(k::O_BALLS_SELECTOR)->image_angle;
    m.s.step();
    EXPECT_DOUBLE_EQ(m.first(k::O_BALLS_SELECTOR)->image_angle, before - 6) << "6 degrees clockwise a step";
    tap_cell(m, 6);   // any pick re-makes the row
    EXPECT_DOUBLE_EQ(m.first(k::O_BALLS_SELECTOR)->image_angle, -6) << "made in the release, turned in its step";
}

TEST(IconKit, TheMarkerAndTheTitleFollowTheTab) {
    struct Case { double tab; int selector; Label title; };
    for (auto [tab, selector, title] : {Case{1, k::O_CUBOS_SELECTOR, Label::cube_tab}, Case{2, k::O_NAVES_SELECTOR, Label::ship_tab},
                                        Case{3, k::O_UFO_SELECTOR, Label::ufo_tab}, Case{4, k::O_BALLS_SELECTOR, Label::ball_tab},
                                        Case{5, k::O_WAVES_SELECTOR, Label::wave_tab}, Case{6, k::O_SWINGS_SELECTOR, Label::swing_tab}}) {
        SCOPED_TRACE(tab);
        MenuScene m("O_MENU_ICONOS_XD");
        m.g().selection[0] = tab;
        m.s.step();
        const Instance* marker = m.first(k::O_DECO_ICONOS_01);
        EXPECT_EQ(marker->x, m.first(selector)->x);
        EXPECT_EQ(marker->y, 355);
        // Frames count from 0 and tabs from 1, so tab 3 shows frame 2 of the title.
        EXPECT_EQ(m.first(k::O_TITULOS_ICONOS)->image_index, tab - 1);
        EXPECT_EQ(icon_tab(tab)->title, title);
        // A tab number outside 1 to 6 leaves both as they are.
        const double angle = marker->image_angle;
        // Written straight into the global, since no selector gives a 7. The marker must keep its
        // place beside the old tab while its turning, which does not depend on the tab, goes on.
        m.g().selection[0] = 7;
        m.s.step();
        EXPECT_EQ(marker->x, m.first(selector)->x);
        EXPECT_EQ(m.first(k::O_TITULOS_ICONOS)->image_index, tab - 1);
        EXPECT_DOUBLE_EQ(marker->image_angle, angle + 1) << "it turns a degree a step all the same";
    }
}

TEST(IconKit, ATabIsChosenAtOnceFromItsSelectorOrItsOverlayEvenUnderTheLock) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.s.step();
    ASSERT_EQ(m.g().mensajes[0], 1) << "the opening curtain holds the lock";
    for (const IconTab& t : every_icon_tab()) {
        SCOPED_TRACE(t.tab);
        // Any page but 1, set again for each tab, so that the return to page 1 is seen on every
        // round.
        m.g().sprites[0] = 4;
        m.tap(t.x, t.y);
        EXPECT_EQ(m.g().selection[0], t.tab);
        EXPECT_EQ(m.g().sprites[0], 1);
        EXPECT_EQ(m.first(t.selector)->image_xscale, t.scale) << "no pressed look";
    }
    // The overlay alone, past the edge of the ship's picture.
    m.tap(585 + 68, 360);
    EXPECT_EQ(m.g().selection[0], 2);
}

TEST(IconKit, ThePanelTakesThePageBackToOneAndKeepsTheTab) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().sprites[0] = 5;
    // A point of the panel with no tab, cell or arrow over it.
    m.tap(1800, 530);
    EXPECT_EQ(m.g().sprites[0], 1);
    EXPECT_EQ(m.g().selection[0], 1);
    // Under an arrow, a cell or a tab it takes no tap: the arrow's turn still counts.
    m.tap(m.first(k::O_RIGTH_ICONS));
    // The arrow turns its page a step after the release, so each tap is followed by a step. The
    // page goes 1, 2, 3; if the panel took these taps as well, it would be put back to 1 each
    // time.
    m.s.step();
    m.tap(m.first(k::O_RIGTH_ICONS));
    m.s.step();
    EXPECT_EQ(m.g().sprites[0], 3);
}

TEST(IconKit, TheKitOpensOnTheTabLeftLastAtPageOne) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.tap(m.first(k::O_SWINGS_SELECTOR));
    m.g().sprites[0] = 4;
    // The room change happens in the step after the call. The tab lives in the globals and
    // outlasts the room, while the page left at 4 is set back to 1 as the kit opens.
    m.s.world().goto_room("MENU_PRINCIPAL");
    m.s.step();
    m.s.world().goto_room("O_MENU_ICONOS_XD");
    m.s.step();
    EXPECT_EQ(m.g().selection[0], 6);
    EXPECT_EQ(m.g().sprites[0], 1);
}

TEST(IconGrid, CellsStandInReadingOrder) {
    // Eight cells to a row and three rows, at y 670, 795 and 920. The number is (row - 1) * 8 +
    // column, so the third row's eighth cell is 2 * 8 + 8 = 24. A point that is no cell's exact
    // position gives 0.
    EXPECT_EQ(icon_cell_at(450, 670), 1);
    EXPECT_EQ(icon_cell_at(1500, 670), 8);
    EXPECT_EQ(icon_cell_at(450, 795), 9);
    EXPECT_EQ(icon_cell_at(1500, 920), 24);
    EXPECT_EQ(icon_cell_at(450.5, 670), 0) << "by the exact position only";
    EXPECT_EQ(icon_cell_at(860, 360), 0);
    MenuScene m("O_MENU_ICONOS_XD");
    EXPECT_EQ(m.s.instances(k::CUBO_01).size(), 25u) << "the seed and its 24 cells";
    EXPECT_EQ(m.s.instances(k::O_ILUSION_ICONOS_01).size(), 26u) << "one on each cell, on the seed, on the cube tab";
    for (int c = 1; c <= icon_cells; ++c) EXPECT_NE(cell(m, c), nullptr) << c;
    EXPECT_FALSE(m.first(k::CUBO_01)->visible) << "the seed hides itself";
}

TEST(IconGrid, TheCellValueTable) {
    // On the cube tab the value is (page - 1) * 24 + c: page 3, cell 2 gives 2 * 24 + 2 = 50. Page
    // 6 ends the sheet at 125 in cell 5, then cells 6 to 10 give 1000 to 5000 and the rest are
    // empty. The other tabs ignore the page, as tab 2 on page 4 shows, and end at 23, 9, 24, 7 and
    // 10. An unknown tab, page or cell gives no value.
    struct Case { double tab, page; int c; std::optional<double> value; };
    const std::optional<double> empty;
    for (auto [tab, page, c, value] :
         {Case{1, 1, 1, 1}, Case{1, 1, 9, 9}, Case{1, 3, 2, 50}, Case{1, 5, 24, 120}, Case{1, 6, 1, 121},
          Case{1, 6, 5, 125}, Case{1, 6, 6, 1000}, Case{1, 6, 9, 4000}, Case{1, 6, 10, 5000}, Case{1, 6, 11, empty},
          Case{1, 6, 24, empty}, Case{1, 7, 1, empty}, Case{2, 4, 23, 23}, Case{2, 1, 24, empty}, Case{3, 1, 9, 9},
          Case{3, 1, 10, empty}, Case{3, 1, 24, empty}, Case{4, 1, 24, 24}, Case{5, 1, 7, 7}, Case{5, 1, 8, empty},
          Case{6, 1, 10, 10}, Case{6, 1, 11, empty}, Case{7, 1, 1, empty}, Case{1, 1, 25, empty}}) {
        EXPECT_EQ(icon_cell_value(tab, page, c), value) << "tab " << tab << " page " << page << " cell " << c;
    }
}

TEST(IconGrid, EachCellShowsItsValueInTheTabsSheetAndScale) {
    // An empty cell shows S_VACIO but still takes the tab's scale, as ship cell 24 does at 0.75.
    // Only the special cubes run at speed 1.
    struct Case { double tab, page; int c; const char* sprite; double frame, scale, speed; };
    for (auto t : {Case{1, 5, 24, "S_PLAYER_01", 120, 1, 0}, Case{1, 6, 1, "S_PLAYER_01", 121, 1, 0},
                   Case{1, 6, 9, "S_CUBO_ESPECIAL_04", -1, 1, 1}, Case{1, 6, 6, "S_CUBO_ESPECIAL_01", -1, 1, 1},
                   Case{1, 6, 11, "S_VACIO", -1, 1, 0}, Case{2, 1, 23, "S_PLAYER_02", 23, 0.75, 0},
                   Case{2, 1, 24, "S_VACIO", -1, 0.75, 0}, Case{3, 1, 10, "S_VACIO", -1, 0.75, 0},
                   Case{4, 1, 24, "S_PLAYER_04", 24, 1.1, 0}, Case{5, 1, 7, "S_PLAYER_05", 7, 1.5, 0},
                   Case{6, 1, 3, "S_PLAYER_06", 5, 1.2, 0}}) {
        SCOPED_TRACE(std::to_string(t.tab) + " " + std::to_string(t.page) + " " + std::to_string(t.c));
        MenuScene m("O_MENU_ICONOS_XD");
        m.g().selection[0] = t.tab;
        m.g().sprites[0] = t.page;
        m.s.step();
        const Instance* i = cell(m, t.c);
        expect_shows(m, i, t.sprite, t.frame, t.speed);
        EXPECT_EQ(i->image_xscale, t.scale);
        EXPECT_EQ(i->image_yscale, t.scale);
    }
}

TEST(IconGrid, LeavingTheLastPageTakesTheSpecialCellsBackToTheSheet) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().sprites[0] = 6;
    // Several steps let cell 7 play its special sprite, the one for 2000. Back on page 1 the
    // sprite, the frame and the speed must all be set again, or the cell would go on playing.
    m.s.step(5);
    m.g().sprites[0] = 1;
    m.s.step();
    expect_shows(m, cell(m, 7), "S_PLAYER_01", 7, 0);
}

TEST(IconGrid, TheArrowsWrapThePages) {
    struct Case { double before; int by; double after; };
    // Pages run in a ring from 1 to 6: 6 + 1 gives 1 and 1 - 1 gives 6. A page that is not a whole
    // number in that range comes back unchanged, not pulled into it.
    for (auto [before, by, after] : {Case{1, 1, 2}, Case{5, 1, 6}, Case{6, 1, 1}, Case{1, -1, 6}, Case{6, -1, 5},
                                     Case{2, -1, 1}, Case{0, 1, 0}, Case{7, -1, 7}, Case{2.5, 1, 2.5}}) {
        EXPECT_EQ(turned_icon_page(before, by), after) << before << " by " << by;
    }
}

TEST(IconGrid, AnArrowTurnsOnePageOneStepAfterTheReleaseHoweverLongTheHold) {
    MenuScene m("O_MENU_ICONOS_XD");
    const Instance* next = m.first(k::O_RIGTH_ICONS);
    // The hold covers the first twenty steps and ends within the second twenty. The page must stay
    // at 1 through both, turn in the step after, and then stay at 2, which rules out both a repeat
    // while held and a second turn later.
    m.script_press(1660, 795, 39);
    m.s.step(20);
    EXPECT_DOUBLE_EQ(next->image_xscale, 1.1) << "the pressed look";
    EXPECT_EQ(m.g().sprites[0], 1);
    m.s.step(20);
    EXPECT_EQ(m.g().sprites[0], 1) << "not in the release's own step";
    EXPECT_EQ(next->image_xscale, 1);
    m.s.step();
    EXPECT_EQ(m.g().sprites[0], 2);
    m.s.step(30);
    EXPECT_EQ(m.g().sprites[0], 2) << "once";
}

TEST(IconGrid, OnOtherTabsTheArrowsAreHiddenAndTurnNothing) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().selection[0] = 2;
    m.s.step();
    for (int kind : {k::O_LEFT_ICONS, k::O_RIGTH_ICONS}) {
        Instance* arrow = m.first(kind);
        EXPECT_FALSE(arrow->visible);
        m.tap(arrow);
        m.s.step(2);
        // Starting from page 1, a turn would show either way: the left arrow would give 6 and the
        // right one 2.
        EXPECT_EQ(m.g().sprites[0], 1);
        EXPECT_EQ(arrow->image_xscale, 1);
    }
    m.g().selection[0] = 1;
    m.s.step();
    EXPECT_TRUE(m.first(k::O_LEFT_ICONS)->visible);
}

TEST(IconPick, ACellGivesTheChosenTabItsValueAndTheFileAllSix) {
    struct Case { double tab, page; int c; const char* key; double value; };
    for (auto t : {Case{1, 3, 2, "global.cubosnew[00]", 50}, Case{1, 6, 7, "global.cubosnew[00]", 2000},
                   Case{6, 1, 4, "global.swingnew[00]", 4}, Case{2, 1, 5, "global.navesnew[00]", 5},
                   Case{2, 1, 23, "global.navesnew[00]", 23}, Case{3, 1, 9, "global.ufosnew[00]", 9},
                   Case{4, 1, 24, "global.ballsnew[00]", 24}, Case{5, 1, 7, "global.wavesnew[00]", 7}}) {
        SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.value));
        MenuScene m("O_MENU_ICONOS_XD");
        // The same 3 in the six choices makes a write to a wrong tab visible, since each row picks
        // a value other than 3.
        for (int tab = 1; tab <= 6; ++tab) *icon_choice(m.g(), tab) = 3;
        m.g().selection[0] = t.tab;
        m.g().sprites[0] = t.page;
        tap_cell(m, t.c);
        EXPECT_EQ(*icon_choice(m.g(), static_cast<int>(t.tab)), t.value);
        EXPECT_EQ(m.g().selection[0], t.tab) << "the grid, the tab and the page stay";
        EXPECT_EQ(m.g().sprites[0], t.page);
        const IniDocument d = save_test::read_doc(m.s);
        for (const char* key : {"global.ballsnew[00]", "global.ufosnew[00]", "global.navesnew[00]", "global.cubosnew[00]",
                                "global.wavesnew[00]", "global.swingnew[00]"}) {
            // Only the picked key may differ from 3. The save holds the choice and not the frame
            // shown: swing cell 4 is saved as 4, though its preview stands at frame 7.
            EXPECT_EQ(save_test::number_in(d, "perfil", key), std::string(key) == t.key ? t.value : 3) << key;
        }
    }
}

TEST(IconPick, TheSelectorShowsThePickFromTheReleaseOn) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().sprites[0] = 6;
    tap_cell(m, 7);
    // No step is run between the tap and this look, so the new selector must already show the pick
    // when the release is over. Page 6, cell 7 is 2000, the second special.
    EXPECT_EQ(sprite_name(m, m.first(k::O_CUBOS_SELECTOR)), "S_CUBO_ESPECIAL_02");
    m.g().selection[0] = 6;
    tap_cell(m, 4);
    EXPECT_EQ(m.first(k::O_SWINGS_SELECTOR)->image_index, 7);
}

TEST(IconPick, AnEmptyCellWritesAllSixKeysAndRemakesTheRow) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().selection[0] = 2;
    m.g().cubosnew[0] = 33;
    m.g().navesnew[0] = 5;
    // The id is copied before the tap, because the instance behind it is replaced. A new id is the
    // proof that the row was made again even though the ship stayed at 5.
    const std::uint64_t before = m.first(k::O_NAVES_SELECTOR)->id();
    tap_cell(m, 24);
    EXPECT_EQ(m.g().navesnew[0], 5);
    EXPECT_NE(m.first(k::O_NAVES_SELECTOR)->id(), before);
    const IniDocument d = save_test::read_doc(m.s);
    EXPECT_EQ(d.keys("perfil"), (std::vector<std::string>{"global.ballsnew[00]", "global.ufosnew[00]",
                                                          "global.navesnew[00]", "global.cubosnew[00]",
                                                          "global.wavesnew[00]", "global.swingnew[00]"}))
        << "a file without the keys gains them in this order";
    EXPECT_EQ(save_test::number_in(d, "perfil", "global.navesnew[00]"), 5);
    EXPECT_EQ(save_test::number_in(d, "perfil", "global.cubosnew[00]"), 33) << "the cube as it was";
}

TEST(IconPick, TheCubeTabsOverlayChoosesTheCubeTabAndSaves) {
    MenuScene m("O_MENU_ICONOS_XD");
    m.g().selection[0] = 4;
    m.g().sprites[0] = 3;
    m.g().ballsnew[0] = 17;
    // The overlay on the cube tab is of the same kind as those on the cells, so this tap chooses
    // the tab and also runs a pick. The pick finds no cell there and changes no choice, but it
    // still saves, which the 17 in the file shows.
    m.tap(m.first(k::O_CUBOS_SELECTOR));
    EXPECT_EQ(m.g().selection[0], 1);
    EXPECT_EQ(m.g().sprites[0], 1);
    EXPECT_EQ(m.g().cubosnew[0], 1) << "no cell lies there";
    EXPECT_EQ(save_test::number_in(save_test::read_doc(m.s), "perfil", "global.ballsnew[00]"), 17);
}

TEST(IconPick, AnyNumberOfPicksLeavesOneOverlayOnEachTab) {
    MenuScene m("O_MENU_ICONOS_XD");
    for (int c : {1, 2, 24}) tap_cell(m, c);
    m.tap(m.first(k::O_CUBOS_SELECTOR));
    m.tap(860, 360);
    // The seed is hidden, yet its overlay still takes the tap.
    m.tap(m.first(k::CUBO_01));   // the seed's overlay: a pick with no cell
    for (const IconTab& t : every_icon_tab()) {
        SCOPED_TRACE(t.tab);
        int selectors = 0, overlays = 0;
        // Each comparison adds 0 or 1, so the sums count the instances standing exactly on the
        // tab. A copy left behind by a pick would make 2.
        for (Instance* s : m.s.instances(t.selector)) selectors += s->x == t.x && s->y == t.y;
        for (Instance* o : m.s.instances(t.overlay)) overlays += o->x == t.x && o->y == t.y;
        EXPECT_EQ(selectors, 1);
        EXPECT_EQ(overlays, 1);
        // The total rules out a stray selector elsewhere. Overlays get no such check here, because
        // the cube tab's kind is also used on the cells and the seed.
        EXPECT_EQ(m.s.instances(t.selector).size(), 1u);
    }
    EXPECT_EQ(m.s.instances(k::O_ILUSION_ICONOS_01).size(), 26u) << "the cells' overlays are never re-made";
}

TEST(IconPick, NoKindCarriesTheNumberTheOverlaysContactRuleNames) {
    // The rule has nothing to meet as long as no kind is numbered 430. Giving that number to a new
    // kind would bring the rule to life, and this check is there to notice it.
    EXPECT_EQ(game_assets().kinds.by_number(430), nullptr);
    MenuScene m("O_MENU_ICONOS_XD");
    m.s.step(5);
    for (Instance* o : m.s.instances(k::O_ILUSION_ICONOS_01)) EXPECT_EQ(o->image_xscale, 1);
}

}  // namespace
}  // namespace ritmo
