// The pause screen: opening it by the pause button or the keys, what sleeps under it and
// what runs on, where its buttons take the pointer, and each button's action.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/levelflow/pause.h"
#include "game/levelflow/pause_buttons.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/vehicles.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::Scenario;

// The step is an absolute step count of the world, not a delay, so callers add their offset to
// step_count() themselves.
void add(Scenario& s, std::uint64_t step, ScriptEvent e) { s.backend().script().add(step, std::move(e)); }

// A left click at a place of the room: pressed in the next step, let go in the one after.
void click_at(Scenario& s, double x, double y) {
    // Read once, before the events are added, so that press and release fall in neighbouring
    // steps. The caller must advance the world two steps for the whole click to take effect; after
    // one step there has been a press and no release.
    const std::uint64_t now = s.world().step_count();
    add(s, now + 1, ScriptEvent{ScriptEvent::Type::press, 0, 0, x, y, Key::none, {}});
    add(s, now + 2, ScriptEvent{ScriptEvent::Type::release, 0, 0, x, y, Key::none, {}});
}

// A key pressed in the next step and let go in the one after.
void tap_key(Scenario& s, Key key) {
    // Esc and Backspace act on the release as well as the press, so tests that tap a key advance
    // two steps before looking at the result.
    const std::uint64_t now = s.world().step_count();
    add(s, now + 1, ScriptEvent{ScriptEvent::Type::key_press, 0, 0, 0, 0, key, {}});
    add(s, now + 2, ScriptEvent{ScriptEvent::Type::key_release, 0, 0, 0, 0, key, {}});
}

// The pause button's place, and a click on it: the screen opens at the press.
void click_pause(PlayRoom& p) {
    // The place is read at the moment of the click because the button moves with the view; a fixed
    // coordinate would miss it once the camera has scrolled.
    const Instance* button = p.s.first(k::O_PAUSE);
    ASSERT_NE(button, nullptr);
    click_at(p.s, button->x, button->y);
    p.s.step(2);
}

// A click on a button of the open screen, at the place it takes the pointer.
void click_button(PlayRoom& p, int kind) {
    // Needs the screen to be open already. The assertion leaves only this helper when the button
    // is missing, so the calling test carries on with its later checks.
    const Instance* button = p.s.world().first(kind);
    ASSERT_NE(button, nullptr) << p.s.world().kinds().name_of(kind);
    click_at(p.s, button->x, button->y);
    p.s.step(2);
}

// Searches the whole log, not just its last entry, because other sounds may be logged after the
// pause.
bool paused_sounds(const Scenario& s) {
    for (const std::string& line : s.sound_log())
        if (line == "pause_all") return true;
    return false;
}

TEST(PauseScreen, OpeningSleepsPlayMakesTheScreenInOrderAndPausesTheSound) {
    // The extra instance gives O_RESPLANDOR_XD something to put to sleep, as the loop below needs
    // one instance of each listed kind.
    PlayRoom p("instance O_RESPLANDOR_XD 0 0\n");
    p.land();
    click_pause(p);
    World& w = p.s.world();
    EXPECT_EQ(p.s.g().pause, 1);
    for (int kind : {k::object294, k::O_PLAYER_01, k::O_VIEW_1, k::O_CAMERA_NEW, k::O_RESPLANDOR_XD}) {
        // The two checks together tell sleep from destruction: a sleeping instance is still
        // counted here, while exists no longer sees it.
        ASSERT_EQ(w.count_including_inactive(kind), 1) << w.kinds().name_of(kind);
        EXPECT_FALSE(w.exists(kind)) << w.kinds().name_of(kind) << " asleep";
    }
    EXPECT_TRUE(w.exists(k::O_BARRA_UNI)) << "the bar runs on";
    EXPECT_TRUE(w.exists(k::O_CUBE_PRIMARIO)) << "the icon runs on";
    // Listed in the expected order of creation. The loop compares the ids of neighbours, so moving
    // an entry changes what the test demands.
    const int screen[] = {k::P_CAPA_XD, k::P_PLAY, k::P_MENU, k::P_RESET, k::P_PRATICE};
    for (std::size_t i = 0; i < std::size(screen); ++i) {
        ASSERT_EQ(w.count(screen[i]), 1) << w.kinds().name_of(screen[i]);
        if (i > 0) {
            EXPECT_LT(w.first(screen[i - 1])->id(), w.first(screen[i])->id()) << "made in order";
        }
    }
    // Nine kinds of play and the body of every vehicle row: the seven vehicles', the older
    // cube's, the spider's and the voider's.
    EXPECT_EQ(std::size(paused_kinds), 9u);
    EXPECT_EQ(vehicles().size(), 10u);
    EXPECT_TRUE(paused_sounds(p.s));
    EXPECT_TRUE(w.cursor_visible) << "the pointer shows";
}

TEST(PauseScreen, EscAndBackspaceOpenItAndOnlyASecondReleaseLeaves) {
    for (Key key : {Key::escape, Key::backspace}) {
        PlayRoom p;
        p.land();
        // Gives the second release a way back to follow: a gold level's route leads to
        // O_MENU_ADVENTURE_LEVELS. Without a matching route the room name checked below would not
        // be reached.
        p.s.g().dorados[1] = 2;
        // The first tap delivers a press, which opens the screen, and then a release while it is
        // already open. That release must not count as the one that leaves, or a single tap would
        // throw the player out of the level.
        tap_key(p.s, key);
        p.s.step(2);
        EXPECT_EQ(p.s.g().pause, 1) << key_name(key);
        EXPECT_EQ(p.s.room(), "R_TEST_PLAY") << key_name(key) << ": the first release only opens";
        tap_key(p.s, key);
        p.s.step(2);
        EXPECT_EQ(p.s.room(), "O_MENU_ADVENTURE_LEVELS") << key_name(key);
        EXPECT_EQ(p.s.g().pause, 1) << "left for the next pause button to clear";
    }
}

TEST(PauseScreen, SpaceWhilePlayingDoesNothingAndASecondPressOnlyResizes) {
    PlayRoom p;
    p.land();
    tap_key(p.s, Key::space);
    p.s.step(3);
    EXPECT_EQ(p.s.g().pause, 0);
    EXPECT_TRUE(p.s.world().exists(k::O_PLAYER_01));
    click_pause(p);
    ASSERT_EQ(p.s.g().pause, 1);
    const Instance* button = p.s.first(k::O_PAUSE);
    // A press with no release, sent while the screen is already open. The button still grows to
    // 1.1, but the counts below must stay at 1, since a second set of buttons would lie on top of
    // the first.
    add(p.s, p.s.world().step_count() + 1, ScriptEvent{ScriptEvent::Type::press, 0, 0, button->x, button->y, Key::none, {}});
    p.s.step();
    EXPECT_DOUBLE_EQ(button->image_xscale, 1.1);
    EXPECT_EQ(p.s.world().count(k::P_PLAY), 1) << "one screen";
    EXPECT_EQ(p.s.world().count(k::P_CAPA_XD), 1);
}

TEST(PauseScreen, InTheEditorRoomNothingOpensButTheButtonGrows) {
    Scenario s(Scenario::ExtraRoom{"room R_EDITOR\nsize 2000 500\nspeed 60\nscreen 889 500\nview 0 0 889 500\n"
                                   "instance O_PAUSE 850 30\n",
                                   ""});
    s.start("R_EDITOR");
    s.step();
    const Instance* button = s.first(k::O_PAUSE);
    // The growth to 1.1 proves that the press reached the button, so the missing screen is a
    // refusal and not a click that missed.
    add(s, s.world().step_count() + 1, ScriptEvent{ScriptEvent::Type::press, 0, 0, button->x, button->y, Key::none, {}});
    s.step();
    EXPECT_DOUBLE_EQ(button->image_xscale, 1.1);
    tap_key(s, Key::escape);
    s.step(2);
    EXPECT_EQ(s.g().pause, 0);
    EXPECT_FALSE(s.world().exists(k::P_PLAY));
}

TEST(PauseScreen, TheButtonsTakeThePointerAtTheirPlaceForEachZoom) {
    // drawn_x and drawn_y are the fixed screen point of the picture. room holds the place that
    // takes the pointer, as an offset from the view's corner, with one pair for each zoom column.
    struct Place { int kind; double drawn_x, drawn_y; double room[4][2]; };
    // The offsets are roughly the drawn point times the factor, but no single rounding gives them
    // all: 333 * 1.2 = 399.6 stands as 399, while 111 * 0.7 = 77.7 stands as 78. They are
    // therefore written out, and replacing them with a formula would change some places.
    const Place places[] = {
        {k::P_PLAY, 333, 350, {{333, 350}, {399, 420}, {233, 245}, {532, 560}}},
        {k::P_MENU, 575, 350, {{575, 350}, {690, 420}, {402, 245}, {920, 560}}},
        {k::P_RESET, 775, 250, {{775, 250}, {930, 300}, {542, 175}, {1240, 400}}},
        {k::P_PRATICE, 111, 250, {{111, 250}, {133, 300}, {78, 175}, {177, 400}}},
    };
    struct Zoom { double target, factor; int column; };
    // Targets 0 and 1 share factor 1 and column 0, so five zooms need four columns.
    for (auto [target, factor, column] : {Zoom{0, 1, 0}, Zoom{1, 1, 0}, Zoom{2, 1.2, 1}, Zoom{3, 0.7, 2}, Zoom{4, 1.6, 3}}) {
        Scenario s;
        s.start("R_ENGINE_DEMO");
        World& w = s.world();
        // A view away from the origin separates room places from screen points. At 0, 0 and factor
        // 1 the two would be equal, and a button that ignored the view would pass.
        w.room().view.x = 1000;
        w.room().view.y = 40;
        s.g().zoom[0] = target;
        s.g().zoomalv = factor;
        Instance* pause = w.create_instance(k::O_PAUSE, 850, 30);
        // The pause button places itself during the step, whatever position it was created at. At
        // factor 1.2 it lands on 1000 + 1032 and 40 + 35, since 29 * 1.2 = 34.8 is rounded.
        s.step();
        EXPECT_EQ(pause->x, 1000 + std::round(860 * factor)) << "zoom " << target;
        EXPECT_EQ(pause->y, 40 + std::round(29 * factor)) << "zoom " << target;
        // Opened by a direct call, so the test does not depend on a click reaching the pause
        // button at each zoom.
        open_pause_screen(w, *pause);
        for (const Place& place : places) {
            const Instance* b = w.first(place.kind);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->x, 1000 + place.room[column][0]) << w.kinds().name_of(place.kind) << ", zoom " << target;
            EXPECT_EQ(b->y, 40 + place.room[column][1]) << w.kinds().name_of(place.kind) << ", zoom " << target;
            EXPECT_DOUBLE_EQ(b->image_xscale, pause_button_size);
        }
        s.step();
        // Drawn at their screen points whatever the zoom.
        int drawn = 0;
        for (const DrawCommand& c : w.draw_list().commands()) {
            // The command holds one of several kinds of drawing, and get_if gives null for those
            // that are not sprites. Commands outside the screen layer are skipped too, because
            // their coordinates are not screen points.
            const auto* sprite = std::get_if<DrawSprite>(&c.what);
            if (!sprite || c.layer != Layer::screen) continue;
            for (const Place& place : places)
                if (sprite->x == place.drawn_x && sprite->y == place.drawn_y) ++drawn;
        }
        // Exactly four, so a button drawn twice fails the test just as a missing one does.
        EXPECT_EQ(drawn, 4) << "zoom " << target;
    }
}

TEST(PauseScreen, ThePracticeToggleRefusesAdventureGoldAndStoryLevels) {
    struct Case { const char* what; double world, dorados, story; bool switches; };
    for (auto c : {Case{"adventure", 2, 0, 0, false}, Case{"gold", 0, 1, 0, false}, Case{"story", 0, 0, 1, false},
                   Case{"other", 0, 0, 0, true}}) {
        PlayRoom p;
        p.land();
        click_pause(p);
        // Set after the screen has opened, so the practice button has to judge the level by the
        // values at the time of the click.
        p.s.g().world[1] = c.world;
        p.s.g().dorados[1] = c.dorados;
        p.s.g().storysounds[1] = c.story;
        click_button(p, k::P_PRATICE);
        EXPECT_EQ(p.s.g().practixd[0], c.switches ? 1 : 0) << c.what;
        // A refusal leaves the screen and its buttons in place. A switch restarts the room, and
        // the screen goes with the old instances.
        EXPECT_EQ(p.s.world().exists(k::P_PLAY), !c.switches) << c.what << ": a switch restarts the room";
        p.s.step();
        if (c.switches) {
            EXPECT_EQ(p.s.g().pause, 0) << "the new pause button cleared it";
        }
    }
}

TEST(PauseScreen, TheWayBackFollowsTheLastMatchingRouteRow) {
    // The setters capture nothing, so they fit a plain function pointer. Each one writes just the
    // globals that its row is about.
    struct Case { const char* what; void (*set)(Globals&); const char* room; };
    const Case cases[] = {
        {"BR", [](Globals& g) { g.dashbr[0] = 1; }, "O_MENU_LVL_BR"},
        {"story", [](Globals& g) { g.storysounds[1] = 1; }, "O_MENU_SELECT_MODE"},
        {"DN", [](Globals& g) { g.darknesy[1] = 4; }, "O_MENU_LVL_DN"},
        {"SP", [](Globals& g) { g.spacelvlss[1] = 2; }, "O_MENU_LVL_SP"},
        {"QL", [](Globals& g) { g.dashql[0] = 3; }, "O_MENU_LVL_QL"},
        {"classic", [](Globals& g) { g.muspace[0] = 5; }, "O_MENU_LEVELS"},
        {"SW", [](Globals& g) { g.muspace[0] = 6; }, "O_MENU_SELECT_MODE"},
        {"vault reward", [](Globals& g) { g.muspace[0] = 7; }, "VAULT_MASTER"},
        {"vault reward in practice", [](Globals& g) { g.muspace[0] = 7, g.practixd[0] = 1; }, "VAULT_MASTER"},
        {"omnitrix", [](Globals& g) { g.muspace[0] = 8; }, "O_MENU_SELECT_MODE"},
        {"adventure", [](Globals& g) { g.world[1] = 1; }, "O_MENU_ADVENTURE_LEVELS"},
        {"hard level", [](Globals& g) { g.world[1] = 8; }, "O_MENU_SELECT_MODE"},
        {"gold", [](Globals& g) { g.dorados[1] = 5; }, "O_MENU_ADVENTURE_LEVELS"},
        {"no match", [](Globals& g) { g.muspace[0] = 9, g.world[1] = 6; }, ""},
        {"two matches", [](Globals& g) { g.dashbr[0] = 1, g.dashql[0] = 1; }, "O_MENU_LVL_QL"},
        {"BR above 1", [](Globals& g) { g.dashbr[0] = 2; }, "O_MENU_LVL_BR"},
    };
    for (const Case& c : cases) {
        Scenario s;
        Globals& g = s.g();
        // Cleared first so that a starting value of world[1] cannot match a route of its own and
        // compete with the value the row sets.
        g.world[1] = 0;
        c.set(g);
        // The route is worked out from the globals alone, so no room is started. In the row with
        // two matches, dashbr[0] and dashql[0] are both 1 and the QL menu wins over the BR menu,
        // because a later matching row replaces an earlier one.
        EXPECT_EQ(pause_menu_route(g), c.room) << c.what;
    }
}

// A level room that names no level of any pack goes back where it was entered from; a
// room that is no level room stays, with its screen open.
TEST(PauseScreen, WithNoRouteTheWayBackGoesToTheMenuTheLevelWasEnteredFrom) {
    for (const char* room : {"R_NIVEL_PRUEBA", "R_TEST_PLAY"}) {
        std::string text = std::string("room ") + room +
                           "\nsize 3000 500\nspeed 60\nscreen 889 500\nview 0 0 889 500\ninstance object294 100 360\n";
        // Lays a floor of 60 blocks, at 0, 50 and so on up to 2950, so the runner has ground along
        // the whole width of the room.
        for (int x = 0; x < 3000; x += 50) text += "instance OBJ_0_SOLID " + std::to_string(x) + " 400\n";
        // The room named R_TEST_PLAY borrows the set-up of R_DEV_RUN, while R_NIVEL_PRUEBA uses
        // the one under its own name. Only the latter counts as a level room, which is what
        // separates the two outcomes below.
        Scenario s(Scenario::ExtraRoom{text, std::string(room) == "R_TEST_PLAY" ? "R_DEV_RUN" : room});
        s.g().ya[0] = 1;
        s.start(room);
        s.step(20);
        s.g().entry_menu_room = "MENU_PRINCIPAL";
        tap_key(s, Key::escape);
        s.step(2);
        ASSERT_TRUE(s.world().exists(k::P_MENU)) << room;
        const Instance* menu = s.first(k::P_MENU);
        // Held as a reference, so the calls made by the click below are visible through it. A copy
        // would still show the list as it was before the click.
        const std::vector<std::string>& calls = s.services().null_adverts()->calls();
        click_at(s, menu->x, menu->y);
        s.step(2);
        // Must be fatal: with fewer than two entries, size() - 2 would wrap round to a huge index
        // and the next line would read out of bounds.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_NE(calls[calls.size() - 2].find("load"), std::string::npos) << "at the press";
        EXPECT_NE(calls.back().find("show"), std::string::npos) << "at the release";
        if (std::string(room) == "R_TEST_PLAY") {
            EXPECT_EQ(s.room(), room);
            EXPECT_TRUE(s.world().exists(k::P_PLAY)) << "the screen stays";
        } else {
            EXPECT_EQ(s.room(), "MENU_PRINCIPAL");
        }
    }
}

TEST(PauseScreen, ResumeOneStepLaterWakesPlayResumesTheSoundAndClosesTheScreen) {
    for (bool by_space : {false, true}) {
        PlayRoom p;
        p.land();
        click_pause(p);
        // Copied before the resume, to be compared with the handle that the rebuilt particle set
        // gets.
        const double particle_system = p.s.g().ps;
        if (by_space) {
            tap_key(p.s, Key::space);
        } else {
            const Instance* play = p.s.first(k::P_PLAY);
            click_at(p.s, play->x, play->y);
        }
        // These two steps deliver the press and the release. The resume itself comes in the step
        // after, so pause must still be 1 here; both the button and the space key go through the
        // same delay.
        p.s.step(2);
        EXPECT_EQ(p.s.g().pause, 1) << "one step later";
        p.s.step();
        EXPECT_EQ(p.s.g().pause, 0);
        EXPECT_TRUE(p.s.world().exists(k::O_PLAYER_01));
        EXPECT_TRUE(p.s.world().exists(k::object294));
        for (int kind : {k::P_CAPA_XD, k::P_PLAY, k::P_MENU, k::P_RESET, k::P_PRATICE})
            EXPECT_FALSE(p.s.world().exists(kind)) << p.s.world().kinds().name_of(kind);
        EXPECT_EQ(p.s.sound_log().back(), "resume_all");
        EXPECT_NE(p.s.g().ps, particle_system) << "the shared particle set is built again";
        EXPECT_FALSE(p.s.world().has_state("practica")) << "no checkpoint outside practice";
    }
}

TEST(PauseScreen, ResumingInPracticeMakesACheckpointFiveStepsLaterOnlyWithTheCube) {
    for (bool cube : {true, false}) {
        PlayRoom p;
        p.s.g().practixd[0] = 1;
        p.land();
        // Removed before the pause, so the resume finds no cube to wake and must not record a
        // checkpoint.
        if (!cube) p.s.world().destroy_all(k::O_PLAYER_01);
        click_pause(p);
        tap_key(p.s, Key::space);
        // Press, release, and the delayed resume take one step each.
        p.s.step(3);
        ASSERT_EQ(p.s.g().pause, 0);
        // Four steps after the resume there must be no saved state yet, and the fifth creates it.
        // Checking both sides pins the delay to exactly five.
        p.s.step(4);
        EXPECT_FALSE(p.s.world().has_state("practica"));
        p.s.step();
        EXPECT_EQ(p.s.world().has_state("practica"), cube) << (cube ? "with the cube" : "without a body");
        EXPECT_EQ(p.s.world().count(k::O_BANDERITA_XD), cube ? 1 : 0);
    }
}

TEST(PauseScreen, ADeathPausedThirtyStepsInWaitsThirtyMoreAfterTheResume) {
    PlayRoom p;
    p.land();
    const Instance* c = p.cube();
    // Put 40 ahead of the cube and 50 above the top of the floor, so the run carries the cube into
    // it within the 30 steps allowed.
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().exists(k::O_MUERTE_01); }, 30));
    p.s.step(28);
    tap_key(p.s, Key::escape);
    p.s.step(2);   // the death's timer has counted 30 of its 60 steps
    ASSERT_EQ(p.s.g().pause, 1);
    // Far more than the 30 steps the timer still had to go, so a timer that kept counting during
    // the pause would have restarted the room by now.
    p.s.step(100);
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_MUERTE_01), 1) << "held";
    tap_key(p.s, Key::space);
    p.s.step(3);   // resumed in the timer phase of this step
    ASSERT_EQ(p.s.g().pause, 0);
    // One step short of the 30 that remain, so the death must still be there. The single step
    // after it completes the count and restarts the room.
    p.s.step(29);
    EXPECT_TRUE(p.s.world().exists(k::O_MUERTE_01));
    p.s.step();
    EXPECT_FALSE(p.s.world().exists(k::O_MUERTE_01)) << "the room started again";
    // Looked up afresh, because the pointer taken at the start belongs to a cube that went with
    // the restart.
    EXPECT_TRUE(p.cube());
}

TEST(PauseScreen, RestartWithADeathPendingRestartsOneStepLaterAndTheDeathsNeverComes) {
    PlayRoom p;
    p.land();
    const Instance* c = p.cube();
    p.s.world().create_instance(k::OBJ_25_HAZARD, c->x + 40, testing::floor_top - 50);
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().exists(k::O_MUERTE_01); }, 30));
    click_pause(p);
    const Instance* reset = p.s.first(k::P_RESET);
    click_at(p.s, reset->x, reset->y);
    p.s.step(2);
    // The release asks for the restart, which happens one step later, so the old room and its
    // sleeping death must still be there.
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_MUERTE_01), 1) << "one step later";
    // Emptied just before the restart step, so that the first entry checked below belongs to the
    // restart and not to the opening of the screen.
    p.s.world().audio().clear_log();
    p.s.step();
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_MUERTE_01), 0);
    ASSERT_TRUE(p.cube());
    ASSERT_FALSE(p.s.sound_log().empty());
    EXPECT_EQ(p.s.sound_log().front(), "resume_all");
    p.s.step();
    EXPECT_EQ(p.s.g().pause, 0) << "the new pause button cleared it";
    // The old death's 60 steps pass without another restart: the run goes on.
    p.s.step(80);
    // The 80 steps outlast the old timer's 60. Had it survived, a second restart would have sent
    // the runner back to its start and it would not have got this far.
    EXPECT_GT(p.runner()->x, 800);
}

// A paused sound counts as playing, so the practice loop would never start again if the
// restart in practice left the sounds paused.
TEST(PauseScreen, RestartInPracticeResumesTheSoundsAndGoesBackToTheCheckpoint) {
    PlayRoom p;
    p.s.g().practixd[0] = 1;
    p.land();
    p.s.world().save_state("practica");
    // Copied as a number, since the cube itself is replaced when the saved state is loaded.
    const double saved_x = p.cube()->x;
    // Carries the cube away from the saved place; without this distance the comparison below would
    // hold even if no state were loaded.
    p.s.step(20);
    click_pause(p);
    p.s.world().audio().clear_log();
    click_button(p, k::P_RESET);
    p.s.step();
    EXPECT_EQ(p.s.sound_log().front(), "resume_all");
    ASSERT_TRUE(p.cube());
    EXPECT_DOUBLE_EQ(p.cube()->x, saved_x);
    EXPECT_EQ(p.s.g().pause, 0);
    EXPECT_EQ(p.s.world().count_including_inactive(k::O_MUERTE_01), 0) << "the death made went with the old state";
}

TEST(PauseScreen, ACompletionStillLeadsToItsRoomUnderTheScreen) {
    PlayRoom p("instance OBJ_300_LEVEL_END 500 300\n");
    // A gold level's identity, so that the completion has O_MENU_ADVENTURE_LEVELS to lead to.
    p.s.g().dorados[1] = 3;
    ASSERT_TRUE(p.s.step_until([&] { return p.s.world().exists(k::O_GG); }, 100));
    tap_key(p.s, Key::escape);
    p.s.step(2);
    ASSERT_EQ(p.s.g().pause, 1);
    EXPECT_TRUE(p.s.world().exists(k::O_GG)) << "not put to sleep";
    // No button is clicked after the pause, so the change of room can come only from the
    // completion, whose countdown has to run on under the open screen.
    EXPECT_TRUE(p.s.step_until([&] { return p.s.room() == "O_MENU_ADVENTURE_LEVELS"; }, 110));
}

}  // namespace
}  // namespace ritmo
