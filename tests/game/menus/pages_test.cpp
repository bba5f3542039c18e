// The page screens: the arrows' turns and the title-object rule, dots, cards and faces,
// the play buttons; the classic levels page's slots.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/button.h"
#include "game/menus/classic_levels.h"
#include "game/menus/pack_pages.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

TEST(PackPages, TheArrowsWrapTheirScreensPage) {
    // The pointer to member lets one loop drive each screen's own page variable in Globals.
    struct Case { const char* room; double Globals::*page; int pages; };
    for (auto [room, page, pages] : {Case{"O_MENU_LEVELS", &Globals::pagina, 2}, Case{"O_MENU_LVL_BR", &Globals::paginabr, 2},
                                     Case{"O_MENU_LVL_QL", &Globals::paginaql, 4}, Case{"O_MENU_LVL_SW", &Globals::paginasw, 6},
                                     Case{"O_MENU_LVL_DN", &Globals::paginadn, 6}, Case{"O_MENU_LVL_SP", &Globals::paginasp, 4}}) {
        SCOPED_TRACE(room);
        MenuScene m(room);
        m.s.world().create_instance(k::CLOSE, 0, 0);   // the arrows ignore the lock
        Instance* next = m.first(k::O_SIGUENTE_LEVELS_CLASICS);
        Instance* back = m.first(k::O_ATRAS_LEVELES_CLASSICS);
        m.g().*page = 1;
        // The order covers both wraps before the plain turns. With 4 pages the variable goes 1, 4,
        // 1, 2, 3, 4.
        m.tap(back);
        EXPECT_EQ(m.g().*page, pages) << "previous on page 1";
        m.tap(next);
        EXPECT_EQ(m.g().*page, 1) << "next on the last page";
        for (int p = 2; p <= pages; ++p) {
            m.tap(next);
            EXPECT_EQ(m.g().*page, p);
        }
    }
}

TEST(PackPages, AnArrowTurnsOnlyTheScreensWhoseTitleObjectIsThere) {
    MenuScene m("O_MENU_LVL_DN");
    m.tap(m.first(k::O_SIGUENTE_LEVELS_CLASICS));
    EXPECT_EQ(m.g().paginadn, 2);
    // The five other pages each start at 1, which makes 5. A next arrow turns page 1 into 2, so a
    // stray turn of one of them would raise the sum.
    EXPECT_EQ(m.g().pagina + m.g().paginabr + m.g().paginaql + m.g().paginasw + m.g().paginasp, 5);
    // With a second title object in the room, both pages turn.
    m.s.world().create_instance(k::O_TITULO_SP, 100, 1000);
    m.tap(m.first(k::O_SIGUENTE_LEVELS_CLASICS));
    EXPECT_EQ(m.g().paginadn, 3);
    EXPECT_EQ(m.g().paginasp, 2);
    // With none, nothing turns.
    m.s.world().with(k::O_TITULO_SP, [](Instance& t) { t.destroy(); });
    m.s.world().with(k::O_TITULO_DN, [](Instance& t) { t.destroy(); });
    // The arrow is still in the room and still gets the tap. Only the title objects are gone, so
    // neither page variable has a reason to move.
    m.tap(m.first(k::O_SIGUENTE_LEVELS_CLASICS));
    EXPECT_EQ(m.g().paginadn, 3);
}

TEST(PackPages, DotsCardsAndFacesShowThePage) {
    int count = 0;
    const PackScreen* screens = pack_screens(count);
    for (int i = 0; i < count; ++i) {
        const PackScreen& screen = screens[i];
        // A screen without rows has no dots, card or face frames to compare with.
        if (!screen.rows) continue;
        SCOPED_TRACE(std::string(screen.room));
        MenuScene m(screen.room);
        for (int p = 1; p <= screen.pages; ++p) {
            m.g().*screen.page = p;
            // Dots, card and face are read after a step, so that they have taken up the page just
            // written.
            m.s.step();
            // Pages count from 1 and the rows from 0.
            const PackPage& row = screen.rows[p - 1];
            // With 4 pages the first dot is at 990 - 120 = 870 and the others at 930, 990 and
            // 1050, so their middle is 960. With 2 pages they stand at 930 and 990.
            EXPECT_EQ(row.dot_x, 990 - 30 * screen.pages + 60 * (p - 1)) << "the dots stand 60 apart about x 960";
            int full = 0, dots = 0;
            m.s.world().with(screen.dot, [&](Instance& d) {
                ++dots;
                if (d.image_alpha == 1) {
                    ++full;
                    EXPECT_EQ(d.x, row.dot_x);
                } else {
                    EXPECT_EQ(d.image_alpha, 0.5);
                }
            });
            EXPECT_EQ(dots, screen.pages);
            // The three checks together ask for one dot a page, a single one at full opacity, and
            // that one at the x of the current page's row.
            EXPECT_EQ(full, 1) << p;
            EXPECT_EQ(m.first(screen.card)->image_index, row.card_frame);
            EXPECT_EQ(m.first(screen.face)->image_index, row.face_frame);
        }
    }
}

// The test above compares the objects with the page table, so a wrong number in the table would
// pass there. Here the frames are written out for the last page of two screens.
TEST(PackPages, TheLastFramesOfTheQLAndBRCards) {
    MenuScene m("O_MENU_LVL_QL");
    m.g().paginaql = 4;
    m.s.step();
    EXPECT_EQ(m.first(k::O_DECO_LVLS_QL)->image_index, 24);
    EXPECT_EQ(m.first(k::O_DECO_DIFICULTADES_ql)->image_index, 7);
    MenuScene b("O_MENU_LVL_BR");
    b.g().paginabr = 2;
    b.s.step();
    EXPECT_EQ(b.first(k::O_DECO_LVLS_TITTLES_XD)->image_index, 22);
    EXPECT_EQ(b.first(k::O_DECO_DIFICULTADES)->image_index, 6);
}

TEST(PackPages, TheCardSwellsWithItsPlayButton) {
    MenuScene m("O_MENU_LVL_DN");
    m.settle();
    m.script_press(960, 690);
    m.s.step(2);
    // The press lands on the play button, but the object checked is the card, which must take the
    // same scale while the button is held.
    EXPECT_DOUBLE_EQ(m.first(k::O_DECO_LVLS_DN)->image_xscale, menu_held_scale);
}

TEST(PackPages, ThePlayButtonSetsTheLevelEntryAndEntersThePageReadWhenItFires) {
    // start_page is the page at the tap on play, and level belongs to the page after it, because
    // the next arrow is tapped before the room changes. Page 1 of the DN screen therefore leads to
    // DN_FLAVORED, the level of page 2.
    struct Case { const char* room; double Globals::*page; int start_page; const char* level; };
    for (auto [room, page, start_page, level] :
         {Case{"O_MENU_LVL_DN", &Globals::paginadn, 1, "DN_FLAVORED"}, Case{"O_MENU_LVL_SW", &Globals::paginasw, 2, "R_SW_03"},
          Case{"O_MENU_LVL_SP", &Globals::paginasp, 3, ""}}) {   // on to the vault page: no level
        SCOPED_TRACE(room);
        MenuScene m(room);
        m.settle();
        m.g().*page = start_page;
        m.g().lugarmodes = 1;
        m.g().practixd[0] = 1;
        m.g().ya[0] = 1;
        Instance* play = nullptr;
        // Each screen has its own kind of play button, so the search keeps the first one found in
        // the room.
        for (int kind : {k::O_DECO_LVLS_DN_Y_O, k::O_DECO_LVLS_SW_Y_O, k::O_DECO_LVLS_SP_Y_O})
            if (!play) play = m.first(kind);
        m.tap(play);
        EXPECT_EQ(m.g().lugarmodes, 5) << "the BR badge, on every pack screen";
        m.tap(m.first(k::O_SIGUENTE_LEVELS_CLASICS));   // during the 30 steps: decides the level
        // The tap on the arrow used up three of the steps since play was released, so this ends on
        // the step in which the room changes.
        m.s.step(menu_leave_steps - 3);
        // The empty name stands for the last page of the SP screen, reached by turning from 3 to
        // 4. There, as for a level room the world does not have, the screen must stay.
        if (m.s.world().room_index(level) >= 0) {
            EXPECT_EQ(m.room(), level);
        }
        else EXPECT_EQ(m.room(), room);
    }
}

// A last page has no level, and no play button: it is not drawn, and a press where it
// stands neither writes the badge nor closes a curtain nor sets any entry.
TEST(PackPages, OnALastPageThePlayButtonIsNotShownAndAPressThereDoesNothing) {
    struct Case { const char* room; int play; };
    for (auto [room, play] : {Case{"O_MENU_LVL_QL", k::O_DECO_LVLS_QL_Y_O}, Case{"O_MENU_LVL_BR", k::O_DECO_LVLS_BR_Y_O},
                              Case{"O_MENU_LVL_SW", k::O_DECO_LVLS_SW_Y_O}, Case{"O_MENU_LVL_SP", k::O_DECO_LVLS_SP_Y_O},
                              Case{"O_MENU_LVL_DN", k::O_DECO_LVLS_DN_Y_O}}) {
        SCOPED_TRACE(room);
        MenuScene m(room);
        m.settle();
        // All five page variables go to their last page, whichever screen is open, so one setup
        // serves every case. The numbers are the page counts used in the arrow test above.
        m.g().paginaql = 4;
        m.g().paginabr = 2;
        m.g().paginasw = 6;
        m.g().paginasp = 4;
        m.g().paginadn = 6;
        // Marker values: a press that still acted would show up, for instance as lugarmodes 5, the
        // badge the pack screens write.
        m.g().muspace[0] = 3;
        m.g().practixd[0] = 1;
        m.g().lugarmodes = 1;
        m.s.step();
        const Instance* button = m.first(play);
        EXPECT_FALSE(button->visible);
        // The tap is followed by the whole leave delay, so a room change that was only pending
        // would have happened before the checks.
        m.tap_and_leave(button);
        EXPECT_EQ(m.room(), room);
        EXPECT_FALSE(m.s.world().exists(k::CLOSE)) << "no curtain";
        EXPECT_FALSE(m.s.world().exists(k::OPEN));
        EXPECT_EQ(m.g().lugarmodes, 1);
        EXPECT_EQ(m.g().muspace[0], 3);
        EXPECT_EQ(m.g().practixd[0], 1);
        m.g().paginaql = m.g().paginabr = m.g().paginasw = m.g().paginasp = m.g().paginadn = 1;
        m.s.step();
        EXPECT_TRUE(button->visible) << "page 1 has its level, and its button";
    }
}

// ---- the classic levels page ----

TEST(ClassicLevels, EachSlotEntersItsOneLevelFromTileOrTitle) {
    // level runs on across the pages, three slots to each: page 2, slot 1 is 3 + 1 = 4. Page 2,
    // slot 3 has no row here because it enters no level, and it has a test of its own below.
    struct Case { double page; int slot; double level; const char* room; };
    for (auto [page, slot, level, room] :
         {Case{1, 1, 1, "QL_WILDFIRE"}, Case{1, 2, 2, "QL_NOM_NOM_NOM"}, Case{1, 3, 3, "QL_MY_PET_DINO"},
          Case{2, 1, 4, "QL_HIT_EM_LIKE"}, Case{2, 2, 5, "QL_DECEPTION"}}) {
        SCOPED_TRACE(room);
        const ClassicSlot& at = classic_slot(slot);
        // Off centre on the tile, and on the title: the same room either way.
        for (double dx : {0.0, 120.0}) {
            MenuScene m("O_MENU_LEVELS");
            m.s.world().create_instance(k::CLOSE, 0, 0);   // no lock test
            m.g().pagina = page;
            m.g().practixd[0] = 1;
            m.g().ya[0] = 1;
            m.tap(at.tile_x + dx, at.tile_y);
            EXPECT_EQ(m.g().lugarclassic, slot);
            EXPECT_EQ(m.g().muspace[0], level);
            EXPECT_EQ(m.g().practixd[0], 0);
            EXPECT_EQ(m.g().ya[0], 0) << "a fresh entry: the level warms up";
            // The room is compared straight after the tap, with no leave delay, because a slot
            // enters its level in the release itself.
            if (m.s.world().room_index(room) >= 0) {
                EXPECT_EQ(m.room(), room);
            }
        }
    }
}

TEST(ClassicLevels, TheVaultSlotEntersNothingAndSetsNothing) {
    MenuScene m("O_MENU_LEVELS");
    m.settle();
    m.g().pagina = 2;
    // The 9 is a marker that no slot's level equals, so it shows whether the release wrote
    // anything. The hold still selects the slot, as lugarclassic shows.
    m.g().muspace[0] = 9;
    const ClassicSlot& at = classic_slot(3);
    m.tap(at.tile_x, at.tile_y);
    EXPECT_EQ(m.room(), "O_MENU_LEVELS");
    EXPECT_EQ(m.g().muspace[0], 9);
    EXPECT_EQ(m.g().lugarclassic, 3) << "held: selected";
}

TEST(ClassicLevels, TitlesShowTheirPagesFramesAndTheirTileMadeEach) {
    MenuScene m("O_MENU_LEVELS");
    EXPECT_EQ(m.s.world().count(k::O_TITULOS_CLASICOS), 3);
    for (double page : {1.0, 2.0}) {
        m.g().pagina = page;
        m.s.step();
        m.s.world().with(k::O_TITULOS_CLASICOS, [&](Instance& t) {
            // The slot is worked out from where the title stands. The offer is then dereferenced
            // unchecked, so a title's slot needs an offer with a frame on both pages, even where
            // it leads to no level.
            const int slot = classic_slot_at(t.x, t.y);
            EXPECT_EQ(t.image_index, classic_offer(page, slot)->title_frame);
            EXPECT_EQ(t.image_xscale, 1);
        });
    }
}

TEST(ClassicLevels, ThePointerFollowsTheSlotHeld) {
    MenuScene m("O_MENU_LEVELS");
    m.settle();
    Instance* pointer = m.first(k::O_FLECHITA_PARA_EL_CLASSICS);
    struct Case { int slot; double x, y; };
    // Each case picks a slot other than the one before, so the pointer has to move again each
    // time. One scene serves all three, since a release away from the tile never leaves the room.
    for (auto [slot, x, y] : {Case{2, 244, 594}, Case{3, 506, 832}, Case{1, 506, 355}}) {
        const ClassicSlot& at = classic_slot(slot);
        m.tap_from(at.tile_x, at.tile_y, 1900, 1050);   // held, released away: selects only
        m.s.step();
        EXPECT_EQ(pointer->x, x);
        EXPECT_EQ(pointer->y, y);
        EXPECT_EQ(m.room(), "O_MENU_LEVELS");
    }
}

}  // namespace
}  // namespace ritmo
