// The editor's hub and the rooms around it: their set-ups, the level counter, the hub's
// buttons and the search room's way back.
#include <gtest/gtest.h>

#include <fstream>

#include "game/editor/hub.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/menus.h"
#include "game/state/kinds/startup.h"
#include "tests/game/menus/menu_scene.h"

namespace ritmo {
namespace {

using testing::MenuScene;
using testing::Scenario;

// Fills the globals with values that no row below expects from a room that sets them, so a field a
// room writes can be told from one it leaves alone. The "3" and "4" expected in the my-levels room
// are these very values, still in place; the hub replaces both with "-1".
void dirty(Globals& g) {
    g.newlevel = 7;
    g.loading = 7;
    g.current = "3";
    g.leveload = "4";
    g.room_estable = 9;
    g.sprites[0] = 0;
    g.gravedad[0] = -1;
}

TEST(EditorRooms, TheHubAndMyLevelsSetTheirFlowFlagsAndTheMenuValues) {
    struct Row {
        const char* room;
        double newlevel, loading;
        const char* current;
        const char* leveload;
        double room_estable;
    };
    for (const Row& row : {Row{"O_MENU_ARCHIVEMENTS", 1, 0, "-1", "-1", 1}, Row{"O_MENU_MIS_NIVELES", 0, 1, "3", "4", 5}}) {
        SCOPED_TRACE(row.room);
        Scenario s;
        s.start("R_ENGINE_DEMO");
        dirty(s.g());
        s.world().goto_room(row.room);
        // The new room is looked at only after this step, and the ASSERT stops the row if the
        // change did not happen, as the checks below would then read the old room's values.
        s.step();
        ASSERT_EQ(s.room(), row.room);
        const Globals& g = s.g();
        EXPECT_EQ(g.newlevel, row.newlevel);
        EXPECT_EQ(g.loading, row.loading);
        EXPECT_EQ(g.current, row.current);
        EXPECT_EQ(g.leveload, row.leveload);
        EXPECT_EQ(g.room_estable, row.room_estable);
        EXPECT_EQ(g.sprites[0], 1);
        EXPECT_EQ(g.ya[0], 0);
        EXPECT_EQ(g.juego[0], 2);
        EXPECT_EQ(g.velocidad[0], 0.25);
        EXPECT_EQ(g.gravedad[0], 1);
        EXPECT_EQ(s.world().count(k::O_MUSICA_MENUS), 1);
        EXPECT_EQ(s.world().count(k::OPEN), 1);
        EXPECT_TRUE(s.world().cursor_visible);
    }
}

TEST(EditorRooms, TheHubReadsTheCounterAsAWholeNumberFrom0To10000) {
    struct Case { const char* text; double counter; };
    // A null text stands for no file. Out of range values are brought to the nearer end (-3 to 0,
    // 1e12 to 10000), a fraction is cut (2.5 to 2) and a word counts as 0.
    for (auto [text, counter] : {Case{nullptr, 0}, Case{"7", 7}, Case{"-3", 0}, Case{"2.5", 2}, Case{"abc", 0},
                                 Case{"1e12", 10000}, Case{"10000", 10000}}) {
        SCOPED_TRACE(text ? text : "no file");
        Scenario s;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the hub starts and reads it.
        if (text) std::ofstream(s.save_folder().file("levels.ini")) << "[levels]\nlevelnumber=" << text << "\n";
        s.start("O_MENU_ARCHIVEMENTS");
        EXPECT_EQ(s.g().levelnumber, counter);
        if (!text) EXPECT_FALSE(std::ifstream(s.save_folder().file("levels.ini")).good()) << "the read writes nothing";
    }
}

TEST(EditorRooms, EachHubButtonLeadsToItsRoom30StepsAfterItsRelease) {
    struct Case { int kind; const char* room; };
    for (auto [kind, room] : {Case{k::O_ENTRA_EDITOR, "R_EDITOR"}, Case{k::O_ENTRA_MIS_NIVELES, "O_MENU_MIS_NIVELES"},
                              Case{k::O_ENTRA_SEARCH, "O_MENU_BUSCAR"}}) {
        SCOPED_TRACE(room);
        MenuScene m("O_MENU_ARCHIVEMENTS");
        // Needed before the tap: until the opening curtain is done, the hub ignores its buttons.
        m.settle();
        m.tap(m.first(kind));
        EXPECT_TRUE(m.s.world().exists(k::CLOSE));
        // Both sides of the limit are checked: still in the hub after 29 steps, in the new room
        // after one more.
        m.s.step(29);
        EXPECT_EQ(m.room(), "O_MENU_ARCHIVEMENTS");
        m.s.step(1);
        EXPECT_EQ(m.room(), room);
    }
}

TEST(EditorRooms, AReleaseInTheHubsFirstStepsDoesNothing) {
    MenuScene m("O_MENU_ARCHIVEMENTS");
    m.tap(m.first(k::O_ENTRA_EDITOR));
    EXPECT_FALSE(m.s.world().exists(k::CLOSE)) << "the opening curtain holds the lock";
    // More than the 30 steps an accepted release needs, so a tap that was merely held back would
    // show as a change of room.
    m.s.step(40);
    EXPECT_EQ(m.room(), "O_MENU_ARCHIVEMENTS");
}

TEST(EditorRooms, TheSearchRoomsBackButtonWorksWithoutAnOpeningCurtain) {
    MenuScene m("O_MENU_ARCHIVEMENTS");
    m.settle();
    m.tap(m.first(k::O_ENTRA_SEARCH));
    m.s.step(30);
    ASSERT_EQ(m.room(), "O_MENU_BUSCAR");
    EXPECT_FALSE(m.s.world().exists(k::OPEN));
    // A lock still held here would leave the back button dead, as this room has no opening curtain
    // of its own to free it.
    EXPECT_EQ(m.g().mensajes[0], 0) << "the hub's curtain let the lock go as it left";
    m.tap(m.first(k::O_BACK_MENU));
    m.s.step(30);
    EXPECT_EQ(m.room(), "MENU_PRINCIPAL");
}

TEST(EditorRooms, MyLevelsBackButtonGoesToTheHub) {
    MenuScene m("O_MENU_MIS_NIVELES");
    m.settle();
    // Escape stands for a tap on the back button and takes the same 30 steps to change the room.
    m.key("escape");
    m.s.step(30);
    EXPECT_EQ(m.room(), "O_MENU_ARCHIVEMENTS");
}

}  // namespace
}  // namespace ritmo
