// The menu rooms' set-ups: the common block and each row's back target, screen and own
// lines, as one table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/menus/setups.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::Scenario;

// What the screen before leaves: every global a set-up may touch, at a value no row writes.
void dirty(Globals& g) {
    g.ya[0] = 1;
    g.juego[0] = 1;
    g.dimension[0] = 1;
    g.velocidad[0] = 3;
    g.gravedad[0] = -1;
    g.color[0] = 5;
    // No expected room_estable is 9: the rows look for 1 to 4 and the vaults for 4, so a room that
    // left the back target alone would show up.
    g.room_estable = 9;
    // Here 9 doubles as an expected value. A row whose roomis is 9 states that its room leaves the
    // screen number alone, while the others look for 1, 2 or 3.
    g.roomis = 9;
    g.vantor3[8] = 1;
    g.storysalto = 7;
    g.lugar = 7;
    g.mensajes[0] = 1;
    g.posiciones[0] = 1;
    g.story[1] = 0;
    // An untouched set of pages adds up to 15, against the 5 that pages_at_1 looks for. The 3 is
    // also read back by itself after O_MENU_LVL_DN, to show that paginadn survives the entry.
    g.paginasw = g.paginasp = g.paginadn = g.paginaql = g.paginabr = 3;
    g.sprites[0] = 4;
    g.mododejuego = 9;
    g.android = 9;
    g.windows = 9;
    g.practixd[0] = 1;
    g.world[1] = 9;
    g.muspace[0] = 9;
    g.click = 1;
    g.direccion = 1;
    g.posicion = 3;
}

// One room's expectations after a single step in it: the two numbers are compared for every row,
// and own carries whatever that room alone changes or must leave alone.
struct Row {
    const char* room;
    double room_estable, roomis;
    // Called inside the loop's SCOPED_TRACE, so a failed check in here is reported with its room's
    // name.
    std::function<void(const Globals&)> own;
};

// Reads one sum instead of five values: five pages at 1 give 5, and a single page left at dirty's
// 3 would already give 7.
void pages_at_1(const Globals& g) {
    EXPECT_EQ(g.paginasw + g.paginasp + g.paginadn + g.paginaql + g.paginabr, 5);
}

// Each row gets a Scenario of its own, so nothing one room writes can satisfy the checks of the
// next. Values equal to dirty's state that a room must not write; other values state that it must.
TEST(MenuSetups, EachRoomRunsTheCommonBlockAndItsOwnLines) {
    const Row rows[] = {
        {"MENU_PRINCIPAL", 1, 1,
         [](const Globals& g) {
             EXPECT_EQ(g.vantor3[8], 0);
             EXPECT_EQ(g.storysalto, 0);
             EXPECT_EQ(g.lugar, 0);
             EXPECT_EQ(g.posiciones[0], 0);
             EXPECT_EQ(g.mensajes[0], 1) << "cleared, then taken again by the curtain";
         }},
        {"O_MENU_SELECT_MODE", 1, 2,
         [](const Globals& g) {
             EXPECT_EQ(g.storysalto, 0);
             EXPECT_EQ(g.story[1], 1);
             pages_at_1(g);
             EXPECT_EQ(g.lugar, 0);
             EXPECT_EQ(g.sprites[0], 1);
             // Still dirty's 1, where the MENU_PRINCIPAL and O_MENU_GENERAL rows expect 0.
             EXPECT_EQ(g.vantor3[8], 1) << "not this row's";
         }},
        {"O_MENU_GENERAL", 1, 2,
         [](const Globals& g) {
             EXPECT_EQ(g.vantor3[8], 0);
             EXPECT_EQ(g.story[1], 1);
             pages_at_1(g);
             EXPECT_EQ(g.sprites[0], 1);
         }},
        {"O_MENU_GRAPHICS", 1, 9, [](const Globals& g) { EXPECT_EQ(g.sprites[0], 1); }},
        {"O_MENU_ICONOS_XD", 1, 3, [](const Globals& g) { EXPECT_EQ(g.sprites[0], 1); }},
        {"O_MENU_GANADORES", 3, 9, [](const Globals& g) { EXPECT_EQ(g.sprites[0], 1); }},
        {"O_MENU_CLIPS", 1, 9,
         [](const Globals& g) {
             EXPECT_EQ(g.storysalto, 1);
             EXPECT_EQ(g.sprites[0], 1);
         }},
        {"O_MENU_LVL_DN", 2, 9,
         [](const Globals& g) {
             EXPECT_EQ(g.mododejuego, 1);
             EXPECT_EQ(g.android, 0);
             EXPECT_EQ(g.windows, 1);
             EXPECT_EQ(g.paginadn, 3) << "the page that was left";
         }},
        {"O_MENU_LVL_QL", 1, 9,
         [](const Globals& g) {
             EXPECT_EQ(g.mododejuego, 1);
             EXPECT_EQ(g.android, 0);
             EXPECT_EQ(g.windows, 1);
         }},
        {"O_MENU_ADVENTURE_LEVELS", 2, 9,
         [](const Globals& g) {
             EXPECT_EQ(g.practixd[0], 0);
             EXPECT_EQ(g.mododejuego, 2);
             EXPECT_EQ(g.world[1], 1);
             EXPECT_EQ(g.android, 1);
             EXPECT_EQ(g.windows, 0);
             EXPECT_EQ(g.muspace[0], 0);
             EXPECT_EQ(g.click, 0);
             EXPECT_EQ(g.direccion, 0);
             // Same 3 that dirty wrote, unlike the O_MENU_WORLD_02 row, where the entry sets 11.
             EXPECT_EQ(g.posicion, 3) << "left as it was";
         }},
        {"O_MENU_WORLD_02", 4, 9,
         [](const Globals& g) {
             EXPECT_EQ(g.practixd[0], 0);
             EXPECT_EQ(g.posicion, 11);
             EXPECT_EQ(g.click, 0);
             EXPECT_EQ(g.direccion, 0);
         }},
        {"O_MENU_BROWSER", 2, 9, [](const Globals& g) { EXPECT_EQ(g.practixd[0], 0); }},
    };
    // menu_setups reports its table's size through this argument. With twelve rows here, a
    // thirteenth set-up fails the comparison until it has a row of its own.
    int count = 0;
    menu_setups(count);
    EXPECT_EQ(count, static_cast<int>(std::size(rows))) << "every row of the table is checked";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.room);
        Scenario s;
        s.start("R_ENGINE_DEMO");
        // Has to come after start, whose own room entry could overwrite these values, and before
        // goto_room, so that they are what the menu room finds.
        dirty(s.g());
        s.world().goto_room(row.room);
        s.step();
        // An ASSERT, because every check below would otherwise read the state of the wrong room.
        ASSERT_EQ(s.room(), row.room);
        const Globals& g = s.g();
        EXPECT_EQ(g.room_estable, row.room_estable);
        EXPECT_EQ(g.roomis, row.roomis);
        EXPECT_EQ(g.ya[0], 0);
        EXPECT_EQ(g.juego[0], 2);
        EXPECT_EQ(g.dimension[0], 0);
        EXPECT_EQ(g.velocidad[0], 0.25);
        EXPECT_EQ(g.gravedad[0], 1);
        EXPECT_EQ(g.color[0], 0);
        EXPECT_EQ(s.world().count(k::O_MUSICA_MENUS), 1);
        ASSERT_EQ(s.world().count(k::OPEN), 1);
        EXPECT_EQ(g.mensajes[0], 1) << "the curtain holds the lock";
        row.own(g);
    }
}

// The room's entry already ran the common block with the view where the room puts it, so the test
// scrolls the view and runs the block a second time by hand.
TEST(MenuSetups, TheAdventureMapsCurtainStandsAtItsViewsLeftEdge) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    const int map = s.world().room_index("O_MENU_ADVENTURE_LEVELS");
    // A negative index means the name was not found, and going there would test nothing.
    ASSERT_GE(map, 0);
    s.world().goto_room(map);
    s.step();
    s.world().room().view.x = 700;   // a scrolled map
    menu_common_block(s.world(), true);
    // The curtain from the room's entry may still be there beside the new one, so the visits are
    // joined with "or": one OPEN at (700, 0) is enough, in whatever order they come.
    bool at_edge = false;
    s.world().with(k::OPEN, [&](Instance& o) { at_edge = at_edge || (o.x == 700 && o.y == 0); });
    EXPECT_TRUE(at_edge);
}

TEST(MenuSetups, TheModeSelectScreenRemovesTheSharedEmittersEveryTime) {
    Scenario s;
    s.start("Valores");
    s.step();
    // Without this the test could pass for nothing, since an emitter that was never built does not
    // exist either.
    ASSERT_GE(s.g().pe_Effect1, 0) << "built at start-up";
    struct Pair { double system, emitter; };
    // The ids are copied here, so both visits ask about the emitters built at start-up, whatever
    // the globals hold by then.
    const Pair emitters[] = {{s.g().ps, s.g().pe_Effect1}, {s.g().ps2, s.g().pe_Effect2}, {s.g().ps3, s.g().pe_Effect3}};
    // The second visit enters the room when the emitters are already gone, so the removal has to
    // cope with ids that no longer exist.
    for (int visit = 0; visit < 2; ++visit) {
        s.world().goto_room("O_MENU_SELECT_MODE");
        s.step();
        ASSERT_EQ(s.room(), "O_MENU_SELECT_MODE");
        for (auto [system, emitter] : emitters)
            EXPECT_FALSE(s.world().particles().emitter_exists(static_cast<int>(system), static_cast<int>(emitter))) << visit;
    }
}

TEST(MenuSetups, TheVaultsSetUpPlayContextTheirColourAndTheAdventureBackTarget) {
    for (const char* vault : {"VAULT_DARKNESS", "VAULT_MASTER"}) {
        SCOPED_TRACE(vault);
        Scenario s;
        s.start("R_ENGINE_DEMO");
        dirty(s.g());
        s.world().goto_room(vault);
        s.step();
        EXPECT_EQ(s.g().room_estable, 4);
        EXPECT_EQ(s.g().ya[0], 0);
        // The vaults set 1 here, where the menu rooms in the table above set 2.
        EXPECT_EQ(s.g().juego[0], 1);
        EXPECT_EQ(s.g().color[0], 6);
        EXPECT_EQ(s.g().velocidad[0], 0.25);
        EXPECT_EQ(s.world().count(k::OPEN), 1);
        // Wrapped in std::string so that the text is compared and not two pointers. Only
        // VAULT_MASTER is expected to have the menu music.
        EXPECT_EQ(s.world().count(k::O_MUSICA_MENUS), std::string(vault) == "VAULT_MASTER" ? 1 : 0);
    }
}

}  // namespace
}  // namespace ritmo
