// The back buttons: targets by g.room_estable and fixed ones, the keys, the corner they
// keep and the shared picture they draw.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/back_buttons.h"
#include "game/menus/button.h"
#include "game/state/assets.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/menus.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;

// Plays the menus' back buttons in a fresh MenuScene for each case. The scene opens a room,
// settle() waits until the opening curtain gives up its lock, a tap or a key starts the leave, and
// the room reached after menu_leave_steps is compared with the table. O_BACK_MENU takes its target
// from g.room_estable, so the first test writes that value between settling and tapping. The other
// kinds lead to a fixed screen or, for O_BACK_VAULTS, to one that depends on the vault they stand
// in.
TEST(BackButtons, TheMenuBackButtonGoesWhereTheBackTargetSays) {
    struct Case { double room_estable; const char* target; };
    for (auto [value, target] : {Case{1, "MENU_PRINCIPAL"}, Case{2, "O_MENU_SELECT_MODE"}, Case{3, "O_MENU_ICONOS_XD"},
                                 Case{4, "O_MENU_ADVENTURE_LEVELS"}, Case{5, "O_MENU_ARCHIVEMENTS"},
                                 Case{6, "O_MENU_GRAPHICS"}, Case{0, "O_MENU_GRAPHICS"}}) {
        SCOPED_TRACE(target);
        MenuScene m("O_MENU_GRAPHICS");
        m.settle();
        m.g().room_estable = value;
        m.tap(m.first(k::O_BACK_MENU));
        EXPECT_TRUE(m.s.world().exists(k::CLOSE));
        m.s.step(menu_leave_steps);
        EXPECT_EQ(m.room(), target);
        // Both values lead to O_MENU_GRAPHICS, the room the scene started in, so the room name
        // alone would match even if nothing had been left. The free lock five steps later shows
        // that the curtain ran to its end.
        if (value == 0 || value == 6) {
            m.s.step(5);
            EXPECT_EQ(m.g().mensajes[0], 0) << "the curtain ran out and let go";
        }
    }
}

TEST(BackButtons, TheFixedOnesLeaveForTheirScreen) {
    struct Case { const char* room; int kind; const char* target; double posicion; };
    for (auto [room, kind, target, posicion] :
         {Case{"O_MENU_LVL_SP", k::O_BACK_PUZZLES_XD, "O_MENU_SELECT_MODE", 3},
          Case{"O_MENU_LEVELS", k::O_BACK_PUZZLES_XD, "O_MENU_SELECT_MODE", 3},
          Case{"O_MENU_ADVENTURE_LEVELS", k::O_BACK_MENU_MUNDOS, "O_MENU_SELECT_MODE", 3},
          Case{"O_MENU_WORLD_02", k::O_BACK_WORLD_02, "O_MENU_ADVENTURE_LEVELS", 11}}) {
        SCOPED_TRACE(room);
        MenuScene m(room);
        m.settle();
        // Starts at 3 so that the 11 expected after O_MENU_WORLD_02 must have been written by the
        // leave itself. The table's posicion column is compared for that room alone.
        m.g().posicion = 3;
        m.tap_and_leave(m.first(kind));
        EXPECT_EQ(m.room(), target);
        if (std::string(room) == "O_MENU_WORLD_02") {
            EXPECT_EQ(m.g().posicion, posicion);
        }
    }
}

TEST(BackButtons, EscAndBackspaceActOnlyWhileTheLockIsFree) {
    // One scene per key, because the first accepted press already sends the room away.
    for (const char* key : {"escape", "backspace"}) {
        SCOPED_TRACE(key);
        MenuScene m("O_MENU_SELECT_MODE");
        m.key(key);   // during the opening curtain
        EXPECT_FALSE(m.s.world().exists(k::CLOSE));
        m.settle();
        m.key(key);
        EXPECT_TRUE(m.s.world().exists(k::CLOSE));
        m.s.step(menu_leave_steps);
        EXPECT_EQ(m.room(), "MENU_PRINCIPAL");
    }
}

TEST(BackButtons, KeepTheirCornerAndDrawTheSharedPictureWhereTheirAreaReaches) {
    // The offsets are from the view's corner and differ by kind, while the picture has one place
    // for the four of them. With the view at 500, 40, O_BACK_MENU stands at 620, 100, yet S_BACK
    // is drawn at 657, 102, which is 157, 62 from the corner.
    struct Case { const char* room; int kind; double dx, dy; };
    for (auto [room, kind, dx, dy] : {Case{"O_MENU_GRAPHICS", k::O_BACK_MENU, 120, 60},
                                      Case{"O_MENU_LEVELS", k::O_BACK_PUZZLES_XD, 64, 112},
                                      Case{"O_MENU_ADVENTURE_LEVELS", k::O_BACK_MENU_MUNDOS, 157, 62},
                                      Case{"O_MENU_WORLD_02", k::O_BACK_WORLD_02, 157, 62}}) {
        SCOPED_TRACE(room);
        MenuScene m(room);
        m.s.world().room().view.follow_kind = -1;   // the map's view follows its cursor: held here
        m.s.world().room().view.x = 500;            // a scrolled view
        m.s.world().room().view.y = 40;
        // The view was moved after the room opened, so the button needs a step to follow it before
        // its place is read.
        m.s.step(2);
        Instance* back = m.first(kind);
        EXPECT_DOUBLE_EQ(back->x, 500 + dx);
        EXPECT_DOUBLE_EQ(back->y, 40 + dy);
        bool drawn = false;
        // Each S_BACK command overwrites the result, so the last one in the list decides; with
        // none in the list the flag stays false.
        for (const auto& cmd : m.s.draw_list().commands())
            if (const auto* sp = std::get_if<DrawSprite>(&cmd.what); sp && sp->sprite == spr::S_BACK)
                drawn = sp->x == 657 && sp->y == 102 && sp->xscale == 1;
        EXPECT_TRUE(drawn);
        // A tap on the middle of the shared picture is a tap on the button.
        m.settle();
        m.tap(657, 102);
        EXPECT_TRUE(m.s.world().exists(k::CLOSE));
    }
}

TEST(BackButtons, TheVaultsBackButtonReturnsToTheScreenOfItsVault) {
    struct Case { const char* vault; const char* back; };
    for (auto [vault, back] : {Case{"VAULT_DARKNESS", "O_MENU_LVL_DN"}, Case{"VAULT_STARLIGHT", "O_MENU_LVL_SP"},
                               Case{"VAULT_ABSTRACT", "O_MENU_LEVELS"}, Case{"VAULT_MASTER", "O_MENU_SELECT_MODE"},
                               Case{"O_MENU_WORLD_02", "O_MENU_ADVENTURE_LEVELS"}}) {
        SCOPED_TRACE(vault);
        MenuScene m(vault);
        m.settle();
        // The adventure vault has a back button of its own; this one, put in its place, goes to the map.
        if (Instance* own = m.first(k::O_BACK_WORLD_02)) {
            own->destroy();
            m.s.world().create_instance(k::O_BACK_VAULTS, 150, 80);
        }
        // A value other than a first page, so that a page reset on the way to O_MENU_LVL_DN would
        // show.
        m.g().paginadn = 6;
        // The lock is already free here, so the missing curtain is this button's own rule and not
        // the opening curtain's doing. The tap that follows shows that the same button does react
        // to the pointer.
        m.key("escape");
        EXPECT_FALSE(m.s.world().exists(k::CLOSE)) << "no keys";
        m.tap_and_leave(m.first(k::O_BACK_VAULTS));
        EXPECT_EQ(m.room(), back);
        if (std::string(back) == "O_MENU_LVL_DN") {
            EXPECT_EQ(m.g().paginadn, 6) << "the page is left as it was";
        }
    }
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

using testing::MenuScene;

// Which back button each screen holds, and that a tap anywhere on the shared picture
// (its corners included) goes back.
TEST(BackButtons, EachScreenHoldsItsBackButtonUnderTheSharedPicture) {
    struct Case { const char* room; int kind; };
    for (auto [room, kind] :
         {Case{"O_MENU_SELECT_MODE", k::O_BACK_MENU}, Case{"O_MENU_LVL_QL", k::O_BACK_MENU}, Case{"O_MENU_LVL_DN", k::O_BACK_MENU},
          Case{"O_MENU_BROWSER", k::O_BACK_MENU}, Case{"O_MENU_GRAPHICS", k::O_BACK_MENU}, Case{"O_MENU_ICONOS_XD", k::O_BACK_MENU},
          Case{"O_MENU_GANADORES", k::O_BACK_MENU}, Case{"O_MENU_CLIPS", k::O_BACK_MENU},
          Case{"O_MENU_ARCHIVEMENTS", k::O_BACK_MENU},
          Case{"O_MENU_LVL_SP", k::O_BACK_PUZZLES_XD}, Case{"O_MENU_LVL_BR", k::O_BACK_PUZZLES_XD},
          Case{"O_MENU_LVL_SW", k::O_BACK_PUZZLES_XD}, Case{"O_MENU_LEVELS", k::O_BACK_PUZZLES_XD},
          Case{"O_MENU_ADVENTURE_LEVELS", k::O_BACK_MENU_MUNDOS}, Case{"O_MENU_WORLD_02", k::O_BACK_WORLD_02}}) {
        SCOPED_TRACE(room);
        // A new scene for each corner, since an accepted tap starts a leave. The points lie 59
        // across and 44 up or down from the picture's middle at 157, 62: 157 - 59 = 98 and 62 + 44
        // = 106.
        for (auto [x, y] : {std::pair{98.0, 18.0}, {216.0, 18.0}, {98.0, 106.0}, {216.0, 106.0}}) {
            MenuScene m(room);
            // The sum over the four kinds also catches a second back button of another kind in the
            // same room, which the check of the expected kind alone would miss.
            EXPECT_EQ(m.s.world().count(k::O_BACK_MENU) + m.s.world().count(k::O_BACK_PUZZLES_XD) +
                          m.s.world().count(k::O_BACK_MENU_MUNDOS) + m.s.world().count(k::O_BACK_WORLD_02),
                      1);
            ASSERT_NE(m.first(kind), nullptr);
            m.settle();
            m.tap(x, y);
            // Read straight after the tap, while the alarm still holds its full count: the release
            // itself set it, whatever the button's own place under the picture.
            EXPECT_EQ(m.first(kind)->alarm[0], menu_leave_steps) << x << "," << y;
        }
    }
    MenuScene main_menu("MENU_PRINCIPAL");
    EXPECT_EQ(main_menu.first(k::O_BACK_MENU), nullptr) << "none on the main menu";
}

TEST(PageMark, TheSWPageShowsNone) {
    MenuScene m("O_MENU_LVL_SW");
    EXPECT_EQ(m.first(k::O_GG_01), nullptr) << "its five levels share one flag";
}

}  // namespace
}  // namespace ritmo
