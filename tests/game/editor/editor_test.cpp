// The editor room: its set-up, the controller's placing, selecting, turning and erasing,
// the palette, and test play with its starts, ends and deaths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/editor/control.h"
#include "game/state/elements.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/game/editor/editor_scene.h"

namespace ritmo {
namespace {

using testing::EditorScene;
using testing::Scenario;

// Dereferences the lookup's result unchecked, so it may be used only while the editor room is the
// current one. The test that leaves for the hub reads the globals instead.
obj_control& controller(EditorScene& e) { return *editor_controller(e.w()); }

TEST(EditorRoom, AfterTheWarmUpItIsReadyToEdit) {
    EditorScene e;
    const Globals& g = e.g();
    // The shape of an 889 by 500 view, 1.6 times as large: 889 * 1.6 = 1422.4 and 500 * 1.6 = 800.
    EXPECT_NEAR(e.w().room().view.width, 1422.4, 1e-9);
    EXPECT_NEAR(e.w().room().view.height, 800, 1e-9);
    EXPECT_EQ(g.editortest, 0);
    EXPECT_EQ(controller(e).playing, 0);
    EXPECT_EQ(g.selected, k::OBJ_2_BLOCK);
    EXPECT_EQ(g.selectedTool, 0);
    EXPECT_EQ(g.current, "0");
    EXPECT_EQ(g.levelname, "unnamed");
    EXPECT_EQ(g.copterlvls[1], 5);
    EXPECT_EQ(e.count(k::object294), 1);
    // Editing has a runner but no body, and the marker shows where a test will start. Starting a
    // test turns this round: the marker goes and a body comes.
    EXPECT_EQ(e.count(k::O_CONTROL_PLAYERS_ALV_XD), 0);
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    const Instance* marker = e.s.first(k::EDITOR_CUBO_START);
    EXPECT_EQ(marker->x, 50);
    EXPECT_EQ(marker->y, 800);
    EXPECT_EQ(e.s.first(k::obj_stop_game)->image_xscale, 0) << "no shape while editing";
    EXPECT_TRUE(e.w().cursor_visible);
}

TEST(EditorRoom, EnteringClearsPracticeAndTheStoryIdentity) {
    // A bare scenario instead of `EditorScene`, because the globals must hold their leftovers
    // before the editor is entered.
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().practixd[0] = 1;
    s.g().storysounds[1] = 1;
    s.g().world[1] = 3;
    s.world().goto_room("R_EDITOR");
    s.step();
    EXPECT_EQ(s.g().practixd[0], 0);
    EXPECT_EQ(s.g().storysounds[1], 0);
    EXPECT_EQ(s.g().world[1], 0);
}

TEST(EditorControls, StandAtTheirOffsetsFromTheViewsCorner) {
    struct Case { int kind; double dx, dy; };
    EditorScene e;
    for (auto [kind, dx, dy] : {Case{k::obj_construir, 700, 60}, Case{k::obj_seleccionar, 700, 90},
                                Case{k::obj_rotate, 840, 120}, Case{k::obj_edDown, 0, 660}, Case{k::obj_nodelet, 0, 650},
                                Case{k::obj_nodelet2, 1300, 0}, Case{k::obj_play_game, 0, 650},
                                Case{k::obj_stop_game, 0, 0}, Case{k::obj_reset, 150, 725}, Case{k::obj_back, 300, 725},
                                Case{k::obj_flecha_der, 1350, 600}, Case{k::obj_flecha_izq, 1300, 600},
                                Case{k::E_CAMERA, 711, 50}}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(e.count(kind), 1);
        const Instance* i = e.s.first(kind);
        // Measured from the view's corner, so the table holds wherever the view stands in the
        // room.
        EXPECT_DOUBLE_EQ(i->x, e.view_x() + dx);
        EXPECT_DOUBLE_EQ(i->y, e.view_y() + dy);
    }
}

TEST(EditorPalette, FiftySevenCellsRideWithTheView) {
    EditorScene e;
    ASSERT_EQ(e.count(k::E_CREA_COSAS), 57);
    for (int n = 1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        const Instance* c = e.cell(n);
        ASSERT_NE(c, nullptr);
        // Cells are numbered from 1 in three rows of 19. Cell 20 gives row 1, column 0, so it
        // stands at (450, 700) from the view's corner; cell 57 gives row 2, column 18, at (1350,
        // 750).
        const int r = (n - 1) / 19, col = (n - 1) % 19;
        EXPECT_DOUBLE_EQ(c->x, e.view_x() + 450 + 50 * col);
        EXPECT_DOUBLE_EQ(c->y, e.view_y() + 650 + 50 * r);
    }
}

TEST(EditorPalette, AReleaseOnACellSelectsItsKind) {
    struct Case { int cell; int selected; };
    // Cell order and kind order differ: cell 17 selects `OBJ_14_BLOCK` and cell 18 `OBJ_13_BLOCK`.
    // A cell's kind therefore can't be worked out from its number by a fixed offset.
    for (auto [cell, selected] : {Case{17, k::OBJ_14_BLOCK}, Case{18, k::OBJ_13_BLOCK}, Case{20, k::OBJ_25_HAZARD},
                                  Case{23, k::OBJ_2_BLOCK}, Case{24, k::OBJ_2_BLOCK}, Case{57, k::OBJ_138_COLOR_11}}) {
        SCOPED_TRACE(cell);
        EditorScene e;
        const int before = e.w().instance_count();
        const Instance* c = e.cell(cell);
        e.click(EditorScene::mid(c->x), EditorScene::mid(c->y));
        EXPECT_EQ(e.g().selected, selected);
        EXPECT_EQ(e.w().instance_count(), before) << "a press on the palette places nothing";
    }
}

TEST(EditorPalette, NoneIsBuiltForASavedLevel) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.world().goto_room("R_EDITOR");
    s.step();
    // Set between the first entry and the restart, so that the flag is already up when the room is
    // built the second time.
    s.g().loading = 1;
    s.world().restart_room();
    s.step();
    EXPECT_EQ(s.world().count(k::E_CREA_COSAS), 0);
    EXPECT_EQ(s.world().count(k::obj_flecha_der), 0);
    EXPECT_EQ(s.world().count(k::E_CAMERA), 0);
}

TEST(EditorPlacing, APressMakesTheSelectedKindOnTheGrid) {
    struct Case { double x, y, gx, gy; };
    // Both coordinates go down to a multiple of 50, so 149 gives 100 and 599 gives 550. The row
    // with -1 tells rounding down from cutting off the fraction: -1 / 50 must become -1, hence
    // -50, where truncation would give 0. The last row is already on the grid and must not move.
    for (auto [x, y, gx, gy] : {Case{149, 401, 100, 400}, Case{649, 599, 600, 550}, Case{-1, 400, -50, 400},
                                Case{1000, 450, 1000, 450}}) {
        EditorScene e;
        e.click(x, y);
        ASSERT_EQ(e.count(k::OBJ_2_BLOCK), 1) << x << ", " << y;
        EXPECT_EQ(e.s.first(k::OBJ_2_BLOCK)->x, gx);
        EXPECT_EQ(e.s.first(k::OBJ_2_BLOCK)->y, gy);
    }
}

// Each press comes with the pointer's first move onto the button, as a finger's first
// touch does: the press is judged where it is, not where the pointer stood before.
TEST(EditorPlacing, APressOnAButtonOrTheGuardStripMakesNothing) {
    EditorScene e;
    for (int kind : {k::obj_rotate, k::obj_construir, k::obj_seleccionar, k::obj_edDown, k::obj_nodelet2}) {
        const Instance* b = e.s.first(kind);
        e.click(b->x + 5, b->y + 5);
        EXPECT_EQ(e.count(k::OBJ_2_BLOCK), 0) << kind;
    }
}

// The hit test asks the buttons' own shapes: a button hidden during a test has none, so a
// press where it stands is on no button.
TEST(EditorPlacing, APressIsOnAButtonWhereAButtonsShapeLies) {
    struct Case {
        const char* what;
        // A function, because each case gets its own scene and the instance exists only once that
        // scene is built. It may also bring the scene into the state the case needs.
        std::function<Instance*(EditorScene&)> under;   // what the press is on, nullptr nothing
        double dx, dy;                                  // where on it
        double canclick;
    };
    const Case cases[] = {
        {"nothing", [](EditorScene&) -> Instance* { return nullptr; }, 0, 0, 0},
        {"the rotate button", [](EditorScene& e) { return e.s.first(k::obj_rotate); }, 5, 5, 1},
        {"the save button", [](EditorScene& e) { return e.s.first(k::obj_save); }, 5, 5, 1},
        {"the save button hidden during a test",
         [](EditorScene& e) {
             // Starting the test takes the button's shape away but not the instance, so its
             // position can still be read and pressed.
             e.key("space");
             return e.s.first(k::obj_save);
         },
         25, 5, 0},
    };
    for (const Case& c : cases) {
        EditorScene e;
        const Instance* under = c.under(e);
        // With nothing to aim at, the press goes to an empty spot of the building area.
        const double x = under ? under->x + c.dx : 600, y = under ? under->y + c.dy : 400;
        e.click(x, y);
        EXPECT_EQ(e.g().canclick, c.canclick) << c.what;
    }
}

// Both presses snap to the cell at (400, 500), and an occupied cell does not refuse a second
// block. The erase at (425, 525) lies inside both blocks and must not stop at the first one it
// finds.
TEST(EditorPlacing, TwoPressesStackAndOneEraseTakesBoth) {
    EditorScene e;
    e.click(420, 520);
    e.click(430, 530);
    EXPECT_EQ(e.count(k::OBJ_2_BLOCK), 2);
    e.right_click(425, 525);
    EXPECT_EQ(e.count(k::OBJ_2_BLOCK), 0);
}

TEST(EditorPlacing, TheEraseKeepsTheEditorsOwnObjects) {
    EditorScene e;
    const Instance* marker = e.s.first(k::EDITOR_CUBO_START);
    // Two pixels inside the marker's corner, so that its survival is not owed to a press that
    // missed.
    e.right_click(marker->x + 2, marker->y + 2);
    EXPECT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_EQ(e.count(k::object294), 1);
    const Instance* c = e.cell(5);
    e.right_click(EditorScene::mid(c->x), EditorScene::mid(c->y));
    EXPECT_EQ(e.count(k::E_CREA_COSAS), 57);
    EXPECT_EQ(e.count(k::obj_play_game), 1);
}

TEST(EditorPlacing, TheSelectToolMarksAndRotateTurnsByQuarters) {
    EditorScene e;
    e.click(420, 520);
    const Instance* block = e.s.first(k::OBJ_2_BLOCK);
    const Instance* select = e.s.first(k::obj_seleccionar);
    e.click(select->x + 5, select->y + 5);
    EXPECT_EQ(e.g().selectedTool, 1);
    e.click(410, 510);
    ASSERT_EQ(e.count(k::obj_selected), 1);
    EXPECT_EQ(e.s.first(k::obj_selected)->x, 400);
    const Instance* rotate = e.s.first(k::obj_rotate);
    // Each press adds 90 and the sum is not wrapped: the fourth quarter reads 360, not 0.
    for (double angle : {90, 180, 270, 360}) {
        e.click(rotate->x + 5, rotate->y + 5);
        EXPECT_DOUBLE_EQ(block->image_angle, angle);
    }
    EXPECT_EQ(e.count(k::OBJ_2_BLOCK), 1) << "the select tool places nothing";
    // Empties the selection while the marker stays where it was. The rotate press that follows
    // must then turn nothing, or the block would stand at 450.
    e.click(700, 500);
    EXPECT_EQ(e.g().boj, 0) << "empty space empties the selection";
    EXPECT_EQ(e.count(k::obj_selected), 1) << "and leaves the marker";
    e.click(rotate->x + 5, rotate->y + 5);
    EXPECT_DOUBLE_EQ(block->image_angle, 360);
}

// y grows downward, so 850 is one row too low, while 800 itself is still allowed. Both elements
// are made directly in the world, since this is about where an element stands and not about how a
// press places it.
TEST(EditorPlacing, AnElementBelowTheBuildingAreaGoesAtItsNextStep) {
    EditorScene e;
    e.w().create_instance(k::OBJ_25_HAZARD, 600, 850);
    e.w().create_instance(k::OBJ_99_ORB_JUMP, 650, 800);
    e.s.step(2);
    EXPECT_EQ(e.count(k::OBJ_25_HAZARD), 0);
    EXPECT_EQ(e.count(k::OBJ_99_ORB_JUMP), 1) << "800 is the lowest building row";
}

// The band is looked at again whenever an element may have come to stand on it since.
TEST(EditorPlacing, AnElementBroughtBelowTheBuildingAreaGoesAtItsNextStep) {
    struct Case {
        const char* how;
        // Moves a block that already passed the check in its allowed place, so what is tested is a
        // later look and not the one at its creation.
        std::function<void(EditorScene&, Instance&)> bring;
    };
    const Case cases[] = {
        {"its y written", [](EditorScene&, Instance& i) { i.y = 900; }},
        {"its own speed", [](EditorScene&, Instance& i) { i.vspeed = 150; }},
        {"woken where it went while asleep",
         [](EditorScene& e, Instance& i) {
             // While editing everything is awake; a test's cull puts what lies far ahead to sleep.
             e.key("space");
             // Far ahead of the view, so the cull of the running test puts the block to sleep
             // within the next steps.
             i.x = 20000;
             e.s.step(3);
             EXPECT_FALSE(i.active());
             i.y = 900;
             e.s.step(3);
             EXPECT_TRUE(i.alive()) << "asleep, it is not looked at";
             // Being awake again is what brings the next look, although y was written several
             // steps earlier.
             e.w().activate_kind(k::OBJ_2_BLOCK);
         }},
    };
    for (const Case& c : cases) {
        EditorScene e;
        Instance* block = e.w().create_instance(k::OBJ_2_BLOCK, 600, 700);
        // Stands on the lowest allowed row throughout and must survive each case, so that a check
        // that clears too much is noticed as well.
        e.w().create_instance(k::OBJ_99_ORB_JUMP, 650, 800);
        e.s.step(2);
        ASSERT_EQ(e.count(k::OBJ_2_BLOCK), 1) << c.how;
        c.bring(e, *block);
        e.s.step(2);
        // Counts sleepers too: a block that was merely put to sleep must not pass for one that is
        // gone.
        EXPECT_EQ(e.w().count_including_inactive(k::OBJ_2_BLOCK), 0) << c.how;
        EXPECT_EQ(e.w().count_including_inactive(k::OBJ_99_ORB_JUMP), 1) << c.how;
    }
}

TEST(EditorTest, SpaceStartsATestAboveTheMarker) {
    EditorScene e;
    e.key("space");
    EXPECT_EQ(controller(e).playing, 1);
    EXPECT_EQ(e.g().editortest, 1);
    EXPECT_EQ(e.count(k::EDITOR_CUBO_START), 0);
    // One runner before and one now: the test must not add a second beside the one that was there
    // while editing.
    ASSERT_EQ(e.count(k::object294), 1);
    EXPECT_EQ(e.count(k::O_CONTROL_PLAYERS_ALV_XD), 1);
    e.s.step();
    EXPECT_EQ(e.s.first(k::obj_play_game)->image_xscale, 0);
    EXPECT_EQ(e.s.first(k::obj_stop_game)->image_xscale, 1);
    EXPECT_EQ(e.cell(1)->image_xscale, 0);
    e.click(700, 500);
    EXPECT_EQ(e.count(k::OBJ_2_BLOCK), 0) << "a press during a test edits nothing";
}

TEST(EditorTest, EscEndsItWithOneMarkerWhereTheBodyIs) {
    EditorScene e;
    e.key("space");
    e.s.step(30);
    // Copied now because the body no longer exists once the key has ended the test.
    const double bx = e.s.first(k::O_CONTROL_PLAYERS_ALV_XD)->x;
    e.key("escape");
    EXPECT_EQ(controller(e).playing, 0);
    EXPECT_EQ(e.g().editortest, 0);
    EXPECT_EQ(e.count(k::O_CONTROL_PLAYERS_ALV_XD), 0);
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_GT(e.s.first(k::EDITOR_CUBO_START)->x, bx) << "the body ran on until the key's step";
}

// A death ends a test differently from Esc. Esc leaves the marker where the body had got to, while
// a death puts it back at (50, 800) and leaves a cross where the run ended, here beyond x = 200 on
// the way to the hazard at 400.
TEST(EditorTest, AHazardEndsTheTestBackAtTheStartWithACross) {
    EditorScene e;
    e.w().create_instance(k::OBJ_25_HAZARD, 400, 800);
    e.key("space");
    ASSERT_TRUE(e.s.step_until([&] { return e.count(k::obj_x) == 1; }, 200));
    const double cross_x = e.s.first(k::obj_x)->x;
    e.s.step(2);
    EXPECT_EQ(controller(e).playing, 0);
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_EQ(e.s.first(k::EDITOR_CUBO_START)->x, 50);
    EXPECT_EQ(e.s.first(k::EDITOR_CUBO_START)->y, 800);
    EXPECT_EQ(e.count(k::object294), 1);
    EXPECT_GT(cross_x, 200);
    EXPECT_EQ(e.s.first(k::obj_x)->image_alpha, 1);
    EXPECT_EQ(e.count(k::O_CAMERA_NEW), 1) << "the replaced runner took its camera";
    EXPECT_EQ(e.count(k::O_MUSICA_DARKNESS), 1);
}

TEST(EditorTest, ResetStartsATestThenEndsItAtTheStart) {
    EditorScene e;
    e.key("space");
    e.s.step(20);
    e.key("escape");
    // The marker has to be away from the start first; otherwise finding it at 50 after the reset
    // would show nothing.
    ASSERT_GT(e.s.first(k::EDITOR_CUBO_START)->x, 100);
    const Instance* reset = e.s.first(k::obj_reset);
    e.click(reset->x + 5, reset->y + 5);
    // The reset runs a whole test, start and end, over several steps. It finishes as a death does,
    // with the marker at the start and a cross left behind.
    e.s.step(4);
    EXPECT_EQ(controller(e).playing, 0);
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_EQ(e.s.first(k::EDITOR_CUBO_START)->x, 50);
    EXPECT_EQ(e.count(k::obj_x), 1);
}

// Asleep or awake, the runner's companions: the view jumps back to the start after every
// start and death, and what the old view's cull put to sleep must not wake as a second one.
void expect_one_of_each_companion(EditorScene& e, const std::string& when) {
    // Sleeping instances are counted because a plain count could miss a duplicate that the cull
    // has put to sleep and that would come back when woken.
    for (int kind : {k::object294, k::O_VIEW_1, k::O_CAMERA_NEW, k::O_MUSICA_DARKNESS})
        EXPECT_EQ(e.w().count_including_inactive(kind), 1) << when << ": kind " << kind;
}

TEST(EditorTest, TenDeathsTenStartsAndAResetLeaveOneCameraPairAndOneMusic) {
    EditorScene e;
    // Far enough along for the view to leave the start before each death, so that every death
    // makes it jump back.
    e.w().create_instance(k::OBJ_25_HAZARD, 1200, 800);
    for (int i = 0; i < 10; ++i) {
        e.key("space");
        ASSERT_TRUE(e.s.step_until([&] { return controller(e).playing == 0; }, 400)) << "death " << i;
    }
    expect_one_of_each_companion(e, "after ten deaths");
    // Without the hazard the next tests can run on until Esc. Each starts from the marker the last
    // one left, so the distances add up over the ten rounds.
    e.w().destroy_all(k::OBJ_25_HAZARD);
    for (int i = 0; i < 10; ++i) {
        e.key("space");
        e.s.step(90);
        e.key("escape");
    }
    expect_one_of_each_companion(e, "after ten starts and stops, each further along");
    e.s.step(60);   // the camera comes to rest where the last test stopped
    const Instance* reset = e.s.first(k::obj_reset);
    e.click(reset->x + 5, reset->y + 5);
    e.s.step(4);
    expect_one_of_each_companion(e, "after a reset far from the start");
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_EQ(e.s.first(k::EDITOR_CUBO_START)->x, 50);
}

// At 30 a test runs 20 px a step, so a minute after its body left the room the runner
// is twice the room's width away, where its cull reaches the editor's controller.
TEST(EditorTest, EscStillStopsATestLongAfterTheBodyLeftTheRoom) {
    EditorScene e(30);
    e.key("space");
    // At 20 px a step the limit of 4000 steps allows 80000 px, so it ends the wait only if the
    // runner has stopped making way.
    ASSERT_TRUE(e.s.step_until([&] { return e.s.first(k::object294)->x > 2 * e.w().room().width + 500; }, 4000));
    EXPECT_EQ(e.w().count_including_inactive(k::O_CAMERA_NEW), 1) << "no camera a step while the target sleeps";
    e.key("escape");
    EXPECT_EQ(controller(e).playing, 0);
    EXPECT_EQ(e.g().editortest, 0);
    ASSERT_EQ(e.count(k::EDITOR_CUBO_START), 1);
    EXPECT_EQ(e.s.first(k::EDITOR_CUBO_START)->x, 50) << "no body left, so the start";
    e.s.step(2);
    // The runner's cull may have put the controller to sleep on the way, so stopping the test must
    // also leave it awake, or no later press would be handled.
    EXPECT_TRUE(e.w().exists(k::obj_control)) << "the controller edits again";
}

TEST(EditorTest, BackGoesToTheHubAtOnceReadyForPlay) {
    EditorScene e;
    const Instance* back = e.s.first(k::obj_back);
    // The click's two steps already include the change of room. `back` belongs to the room that
    // was left and must not be used after this.
    e.click(back->x + 5, back->y + 5);
    EXPECT_EQ(e.s.room(), "O_MENU_ARCHIVEMENTS");
    // The flag is 0 while editing and 1 in a test. Leaving has to raise it even though no test was
    // started, so that the editing value does not go along into the hub.
    EXPECT_EQ(e.g().editortest, 1);
}

}  // namespace
}  // namespace ritmo
