// The completion marks' tables, and the level browser over the catalogue.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/menus/browser.h"
#include "game/menus/button.h"
#include "game/menus/marks.h"
#include "game/state/assets.h"
#include "game/state/catalogue.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Sets the flags the mode badges read, except winnerbeats. That one is left out on purpose, so the
// test can show that modes 4 and 12 stay at frame 0 until it is set.
void finish_everything(Globals& g) {
    g.story[2] = 1;
    for (int i = 1; i <= 5; ++i) g.windn[i] = g.winner[i] = 1;
    for (int i = 1; i <= 3; ++i) g.winsp[i] = g.winql[i] = 1;
    g.winbr[1] = g.winneraventure = g.winnerhalloweeen = g.winnertelvan = g.winnerpmitrixs = 1;
}

// Calls the badge function on plain Globals, with no room. Frame 0 means not finished and 1
// finished; a number that is no mode, such as 13 or 2.5, gives -1.
TEST(ModeBadge, ShowsTheModeLastHeld) {
    Globals g;
    for (int mode = 1; mode <= 12; ++mode) EXPECT_EQ(mode_badge_frame(g, mode), 0) << mode;
    finish_everything(g);
    for (int mode = 1; mode <= 11; ++mode) EXPECT_EQ(mode_badge_frame(g, mode), mode == 4 ? 0 : 1) << mode;
    EXPECT_EQ(mode_badge_frame(g, 12), 0) << "nothing sets the beat badge";
    // The last flag mode 4 was waiting for: with the others already set, its badge goes from 0 to
    // 1.
    g.winnerbeats = 1;
    EXPECT_EQ(mode_badge_frame(g, 4), 1);
    g.winnerpmitrixs = 0;
    EXPECT_EQ(mode_badge_frame(g, 4), 1) << "the OMNITRIX level does not count";
    // A second, otherwise untouched Globals, so that winql[1] is the only flag that can light the
    // QL badge.
    Globals ql;
    ql.winql[1] = 1;
    EXPECT_EQ(mode_badge_frame(ql, 8), 1) << "the QL badge needs only the first";
    EXPECT_EQ(mode_badge_frame(ql, 13), -1);
    EXPECT_EQ(mode_badge_frame(ql, 2.5), -1);
}

// The press is scripted without a release, so the button is still held when the badge is read.
// With winql[1] set the QL badge shows frame 1, which proves the change comes from holding and not
// from letting go.
TEST(ModeBadge, ChangesWhileAModeButtonIsHeld) {
    MenuScene m("O_MENU_SELECT_MODE");
    m.settle();
    m.g().winql[1] = 1;
    m.script_press(540, 300);   // the QL button
    m.s.step();
    EXPECT_EQ(m.first(k::O_GG_MODES)->image_index, 1) << "before any release";
}

// On a level page the mark shows S_GGS with the flag of that page as its frame; on a vault page it
// shows that vault's frame of S_MINI_VAULTS, whatever the flags say.
TEST(PageMark, FollowsTheFlagOfThePageAndShowsTheVaults) {
    struct Case { const char* room; std::function<void(Globals&)> set; int sprite; int frame; };
    // On the classics screen the flag index runs on over the pages, three slots to a page: page 2,
    // slot 2 reads winner[3 + 2], which is winner[5]. Page 2, slot 3 is the vault, so winner[3]
    // has no effect there. The DN row with page 3 and windn[2] checks that another page's flag is
    // not picked up.
    const Case cases[] = {
        {"O_MENU_LVL_QL", [](Globals& g) { g.paginaql = 2; g.winql[2] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LVL_QL", [](Globals& g) { g.paginaql = 4; }, spr::S_GGS, 2},
        {"O_MENU_LVL_DN", [](Globals& g) { g.paginadn = 5; g.windn[5] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LVL_DN", [](Globals& g) { g.paginadn = 3; g.windn[2] = 1; }, spr::S_GGS, 0},
        {"O_MENU_LVL_DN", [](Globals& g) { g.paginadn = 6; }, spr::S_MINI_VAULTS, 0},
        {"O_MENU_LVL_SP", [](Globals& g) { g.paginasp = 3; g.winsp[3] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LVL_SP", [](Globals& g) { g.paginasp = 4; }, spr::S_MINI_VAULTS, 1},
        {"O_MENU_LVL_BR", [](Globals& g) { g.paginabr = 1; g.winbr[1] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 1; g.lugarclassic = 3; g.winner[3] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 2; g.lugarclassic = 2; g.winner[5] = 1; }, spr::S_GGS, 1},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 2; g.lugarclassic = 3; g.winner[3] = 1; }, spr::S_MINI_VAULTS, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        MenuScene m(c.room);
        // The page is set after the room is entered, and the step below lets the mark follow it.
        c.set(m.g());
        m.s.step();
        const Instance* mark = m.first(k::O_GG_01);
        EXPECT_EQ(static_cast<int>(mark->sprite_index), c.sprite);
        EXPECT_EQ(mark->image_index, c.frame);
    }
}

TEST(PageMark, ATapEntersTheVaultOfAVaultPageAndElsewhereReopensThePage) {
    struct Case { const char* room; std::function<void(Globals&)> set; const char* after; };
    const Case cases[] = {
        {"O_MENU_LVL_DN", [](Globals& g) { g.paginadn = 6; }, "VAULT_DARKNESS"},
        {"O_MENU_LVL_SP", [](Globals& g) { g.paginasp = 4; }, "VAULT_STARLIGHT"},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 2; g.lugarclassic = 3; }, "VAULT_ABSTRACT"},
        {"O_MENU_LEVELS", [](Globals& g) { g.pagina = 1; g.lugarclassic = 3; }, "O_MENU_LEVELS"},
        {"O_MENU_LVL_QL", [](Globals& g) { g.paginaql = 4; }, "O_MENU_LVL_QL"},
        {"O_MENU_LVL_BR", [](Globals& g) { g.paginabr = 1; }, "O_MENU_LVL_BR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        MenuScene m(c.room);
        m.settle();
        c.set(m.g());
        m.s.step();
        m.tap_and_leave(m.first(k::O_GG_01));
        EXPECT_EQ(m.room(), c.after);
        // Where the tap reopens the same screen, the room name alone cannot tell a reload from no
        // reaction. The opening curtain can, since it appears only after a room change.
        EXPECT_TRUE(m.s.world().exists(k::OPEN));
    }
}

// On page 1 the mark keeps scale 1 while it is held. On page 2 its scale is 0 and a tap on its
// place starts no closing curtain.
TEST(PageMark, OnTheBRScreenItNeverSwellsAndOnPage2CannotBePressed) {
    MenuScene m("O_MENU_LVL_BR");
    m.settle();
    Instance* mark = m.first(k::O_GG_01);
    const double mx = mark->x, my = mark->y;
    m.script_press(mx, my);
    m.s.step();
    EXPECT_EQ(mark->image_xscale, 1);
    // A new scene, because the press in the first one was never released.
    MenuScene two("O_MENU_LVL_BR");
    two.settle();
    two.g().paginabr = 2;
    two.s.step();
    EXPECT_EQ(two.first(k::O_GG_01)->image_xscale, 0);
    // Tapped by the coordinates the mark had in the first scene, as the room and so its layout are
    // the same.
    two.tap(mx, my);
    EXPECT_FALSE(two.s.world().exists(k::CLOSE));
}

// Levels sit on the odd nodes 1 to 9, and node n reads winner2[(n + 1) / 2]: node 9 reads
// winner2[5]. The tick is drawn for a flag of 0 as well as 1, with the flag as its frame. Even
// nodes, 0, 11 and a flag of 0.5 draw nothing.
TEST(AdventureMark, DrawsTheTickOfTheWorldLevelUnderTheCursorAtTheScreensCorner) {
    struct Case { double node; int k; double flag; bool drawn; };
    for (auto [node, k2, flag, drawn] : {Case{1, 1, 1, true}, Case{9, 5, 0, true}, Case{2, 1, 1, false},
                                         Case{0, 1, 1, false}, Case{11, 5, 1, false}, Case{3, 2, 0.5, false}}) {
        MenuScene m("O_MENU_ADVENTURE_LEVELS");
        m.g().posicion = node;
        m.g().winner2[k2] = flag;
        m.s.world().room().view.follow_kind = -1;   // the map's view follows its cursor: held here
        // A view moved off 0 tells a mark tied to the screen's corner, at 300 + 1840, from one
        // fixed in the room at 1840.
        m.s.world().room().view.x = 300;
        m.s.step(2);
        // Counted rather than just found, so a tick drawn twice fails too.
        int found = 0;
        for (const auto& cmd : m.s.draw_list().commands())
            if (const auto* sp = std::get_if<DrawSprite>(&cmd.what); sp && sp->sprite == spr::S_GGS) {
                ++found;
                EXPECT_EQ(sp->x, 300 + 1840);
                EXPECT_EQ(sp->y, 75);
                EXPECT_EQ(sp->frame, flag);
            }
        EXPECT_EQ(found, drawn ? 1 : 0) << node;
    }
}

// Each mark keeps an offset of 864 right and 432 up from its own panel, and its scale is 1 or 0 by
// its flag. Mark 5 is the case with a panel but no flag, mark 6 the one with a flag but no panel.
TEST(PanelMarks, FollowTheirPanelsAndShowWhileTheirFlagIsSet) {
    MenuScene m("R_DEV_MARKS");
    m.g().winner[4] = 1;
    m.g().winner[7] = 1;
    // Removed before the first step, so mark 6 has no panel to follow when its flag is set later
    // on.
    m.s.world().with(k::O_NIVELES_06, [](Instance& p) { p.destroy(); });
    m.s.step();
    struct Case { int mark, panel; double shown; };
    for (auto [mark, panel, shown] : {Case{k::O_GG_04, k::O_NIVELES_04, 1}, Case{k::O_GG_05, k::O_NIVELES_05, 0},
                                      Case{k::O_GG_07, k::O_NIVELES_07, 1}}) {
        const Instance* mk = m.first(mark);
        const Instance* p = m.first(panel);
        EXPECT_EQ(mk->x, p->x + 864);
        EXPECT_EQ(mk->y, p->y - 432);
        EXPECT_EQ(mk->image_xscale, shown);
    }
    m.g().winner[6] = 1;
    m.s.step();
    EXPECT_EQ(m.first(k::O_GG_06)->image_xscale, 0) << "no panel: hidden";
}

// ---- the browser ----

TEST(LevelBrowser, TheCatalogueHoldsItsHundredEntriesInTheirRuns) {
    EXPECT_EQ(catalogue().size(), 100u);
    // A set drops duplicates, so its final size of 100 shows that no two entries share a room.
    std::set<std::string> rooms;
    for (const CatalogueEntry& e : catalogue()) {
        const BrowserGroup* g = group_of_index(e.index);
        // Stops the test here when an index lies outside the groups, since the lines below read
        // through the pointer.
        ASSERT_NE(g, nullptr) << e.index;
        EXPECT_EQ(g->category, e.category) << e.index;
        EXPECT_EQ(g->slot, e.group) << e.index;
        rooms.insert(e.room);
        const std::string title = e.title;
        EXPECT_GE(title.size(), 3u) << e.room;
        EXPECT_LE(title.size(), 21u) << e.room;
        EXPECT_EQ(title.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &"), std::string::npos) << title;
        // In category 2 the room name follows from the index: entry 51 has to be BR_NIVEL_51.
        if (e.category == 2) {
            EXPECT_EQ(std::string(e.room), "BR_NIVEL_" + std::to_string(e.index));
        }
    }
    EXPECT_EQ(rooms.size(), 100u);
    EXPECT_EQ(browser_room(1, 44), "QL_REANIMATION");
    EXPECT_EQ(browser_room(3, 131), "QL_OMNITRIX");
    EXPECT_EQ(browser_room(1, 10), "") << "between the runs";
    EXPECT_EQ(browser_room(2, 1), "") << "an index of another category";
}

// Stepping past either end of a group wraps to its other end: in 1 to 9, next from 9 is 1 and back
// from 1 is 9. An index in no group, such as 10, stays where it is.
TEST(LevelBrowser, TheArrowsCycleInsideTheGroup) {
    struct Case { double from, next, back; };
    for (auto [from, next, back] : {Case{9, 1, 8}, Case{1, 2, 9}, Case{72, 51, 71}, Case{51, 52, 72}, Case{75, 76, 77},
                                    Case{89, 80, 88}, Case{131, 132, 134}, Case{123, 121, 122}, Case{10, 10, 10}}) {
        EXPECT_EQ(browser_next(from), next) << from;
        EXPECT_EQ(browser_back(from), back) << from;
    }
}

// A category tile sets categoria and puts qlcategoria on the first index of that category. A group
// tile moves qlcategoria to the first index of its group within the current category, so the tile
// at x 600 gives 75 in category 2.
TEST(LevelBrowser, TilesChooseTheCategoryAndTheGroup) {
    MenuScene m("O_MENU_BROWSER");
    m.s.world().create_instance(k::CLOSE, 0, 0);   // the browser ignores the lock
    m.s.step();
    // Tiles are told apart by their x alone, as they share one kind; the result is null when none
    // stands there.
    auto tile_at = [&](double x) {
        Instance* found = nullptr;
        m.s.world().with(k::O_SUBGAMES_GEN, [&](Instance& t) {
            if (t.x == x) found = &t;
        });
        return found;
    };
    // Slots lie 360 apart, so x 960 is the third and x 1680 the fifth. The frame is five per
    // category before this one plus the slot counted from 0: 2 here, 5 + 4 = 9 in category 2 and
    // 10 + 4 = 14 in category 3.
    EXPECT_EQ(tile_at(960)->image_index, 2);
    m.tap(m.first(k::O_BR_MUESTRA));
    EXPECT_EQ(m.g().categoria, 2);
    EXPECT_EQ(m.g().qlcategoria, 51);
    m.tap(tile_at(600));
    EXPECT_EQ(m.g().qlcategoria, 75);
    m.tap(tile_at(1320));
    EXPECT_EQ(m.g().qlcategoria, 91);
    EXPECT_EQ(tile_at(1680)->image_index, 9);
    m.tap(tile_at(1680));
    EXPECT_EQ(m.g().qlcategoria, 91) << "slot 5 of the BR pack does nothing";
    m.tap(m.first(k::O_SM_MUESTRA));
    EXPECT_EQ(m.g().qlcategoria, 101);
    EXPECT_EQ(tile_at(1680)->image_index, 14);
    // Moves off 101 first; otherwise the check below would pass even if the tile did nothing.
    m.tap(m.first(k::O_NEXT_GEN));
    m.tap(m.first(k::O_SM_MUESTRA));
    EXPECT_EQ(m.g().qlcategoria, 101) << "the current category's tile starts it again";
    // A group tile off the five slots keeps its frame and does nothing.
    Instance* stray = m.s.world().create_instance(k::O_SUBGAMES_GEN, 800, 950);
    // A frame that no slot has in category 3, where they run from 10 to 14, so a rule that touched
    // this tile would show.
    stray->image_index = 3;
    m.s.step();
    m.tap(stray);
    EXPECT_EQ(stray->image_index, 3);
    EXPECT_EQ(m.g().qlcategoria, 101);
    EXPECT_FALSE(m.s.world().exists(k::OPEN) && m.g().mensajes[0] == 0);
}

// The title is looked for in the draw list, centred over the play button. The tap then enters the
// level within its own three steps, with no closing curtain and with the practice flag left as it
// was.
TEST(LevelBrowser, ThePlayButtonShowsTheTitleAndEntersAtOnceSettingNothing) {
    MenuScene m("O_MENU_BROWSER");
    m.s.step();
    Instance* play = m.first(k::O_ENTRA_NIVELES_XD);
    bool titled = false;
    for (const auto& cmd : m.s.draw_list().commands())
        if (const auto* t = std::get_if<DrawText>(&cmd.what); t && t->text == "LULLABY")
            titled = t->x == play->x && t->y == 490 && t->halign == HAlign::center;
    EXPECT_TRUE(titled);
    m.g().practixd[0] = 1;   // set by a level since the screen was entered
    m.g().ya[0] = 1;
    m.tap(play);
    // The room name is checked only if the world has that level's room; the checks after it hold
    // either way.
    if (m.s.world().room_index("QL_LULLABY") >= 0) {
        EXPECT_EQ(m.room(), "QL_LULLABY");
    }
    EXPECT_FALSE(m.s.world().exists(k::CLOSE));
    EXPECT_EQ(m.g().practixd[0], 1);
}

// Starts in another room so that the practice flag is already set when the browser's set-up runs.
// Set after entry, as in the test above, it would stay 1.
TEST(LevelBrowser, ItsSetUpTurnsPracticeOffAndNamesTheModeSelectScreenAsTheWayBack) {
    MenuScene m("R_ENGINE_DEMO");
    m.g().practixd[0] = 1;
    m.s.world().goto_room("O_MENU_BROWSER");
    m.s.step();
    EXPECT_EQ(m.g().practixd[0], 0);
    EXPECT_EQ(m.g().room_estable, 2);
}

}  // namespace
}  // namespace ritmo
