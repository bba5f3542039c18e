// The beat menus: the main menu's rows, the stage menu's tiles and pages, the credits'
// links, the keyboard controller, the way out to the main game, and one seed giving one
// run from the entry to a stage and back.
#include <gtest/gtest.h>

#include "engine/core/room.h"
#include "engine/services/clock.h"
#include "game/beatgame/entry.h"
#include "game/beatgame/menus.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/sounds.h"
#include "game/state/sprites/beatgame.h"
#include "tests/game/beatgame/menu_support.h"

namespace ritmo {
namespace {

using testing::BeatMenu;

// Drives the beat menus through BeatMenu, which starts a room, feeds it pointer and key input,
// steps the world and exposes the room name, the globals and the lists of opened pages and advert
// calls. Choices that go behind the cover create CLOSE_new at once and act when a countdown ends,
// so the tests look just before and just after that step. Tile taps take a shorter path and act
// one step after the release. Rows and tiles hold their own copies of the selection, which must
// agree. Flags, page, links and settings are laid before the room starts. Index 0 of row_y is a
// filler, so row r is row_y[r].
constexpr double row_y[5] = {0, 256, 416, 576, 736};
// A hold that starts on a tile and is let go here moves the highlight without starting a stage.
constexpr double free_x = 960, free_y = 1040;   // on no button of any menu

// The cast is unchecked and gives access to entra, so r must be a row number from 1 to 4.
O_PLAY_LEVELS_01* row_of(BeatMenu& m, int r) { return static_cast<O_PLAY_LEVELS_01*>(m.row(r)); }
// The same unchecked cast for the stage menu's tiles, needed to read entrar; it does not fit the
// credits' tiles.
O_CREDIT_01* tile_of(BeatMenu& m, int s) { return static_cast<O_CREDIT_01*>(m.tile(s)); }

// The main menu with its curtain's lock gone and its rows in place.
struct MainMenu : BeatMenu {
    // Thirty steps is the length of the slide, so a tap at x 960 finds its row there.
    MainMenu() : BeatMenu("R_MENU_PRINCIPAL") { s.step(30); }
};

TEST(BeatMainMenu, TheRowsSlideInAndStopAtTheirPlacesAfterThirtySteps) {
    BeatMenu m("R_MENU_PRINCIPAL");
    // The row starts 900 pixels to the right and arrives after 30 steps, an average of 30 pixels a
    // step.
    EXPECT_EQ(m.row(1)->x, 960 + 900);
    m.s.step(29);
    // One step early the row must still be short of its place, which pins the arrival to the
    // thirtieth step.
    EXPECT_GT(m.row(1)->x, 960);
    m.s.step(1);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(m.row(r)->x, 960) << r;
        EXPECT_EQ(m.row(r)->hspeed, 0) << r;
    }
    // The value tells this room from the credits, where menus is expected to be 1.
    EXPECT_EQ(m.g().menus, 0);
}

// The eight cases cover both directions from the four rows, with the wraps 4 to 1 and 1 to 4.
TEST(BeatMainMenu, UpAndDownWrapAndEveryRowKeepsTheSameSelection) {
    struct Case {
        double from;
        const char* key;
        double to;
    };
    for (const Case& c : {Case{1, "down", 2}, {2, "down", 3}, {3, "down", 4}, {4, "down", 1}, {1, "up", 4},
                          {4, "up", 3}, {3, "up", 2}, {2, "up", 1}}) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
        // Before the curtain's lock lets go: the keys ignore it.
        BeatMenu m("R_MENU_PRINCIPAL");
        // The four rows hold separate copies of the selection, so the starting value has to be put
        // in all of them.
        for (int r = 1; r <= 4; ++r) row_of(m, r)->entra = c.from;
        m.key(c.key);
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(row_of(m, r)->entra, c.to) << "row " << r;
        // Frame 0 is the selected look and frame 1 the plain one, so the picture must follow the
        // number in the same key press.
        EXPECT_EQ(m.row(1)->image_index, c.to == 1 ? 0 : 1);
    }
}

// Row 2 is left out because it opens a web page and stays in this room.
TEST(BeatMainMenu, AReleaseOnARowActsThirtyNineStepsLater) {
    struct Case {
        int row;
        const char* room;
    };
    for (auto [r, room] : {Case{1, "R_MENU_STAGES"}, {3, "R_MENU_CREDITOS"}, {4, "MENU_PRINCIPAL"}}) {
        SCOPED_TRACE(r);
        MainMenu m;
        m.tap(960, row_y[r]);   // released in the second of the two steps
        // The cover and its lock, mensajes[0] at 1, are already there in the step of the release;
        // only the room change waits.
        ASSERT_TRUE(m.s.world().exists(k::CLOSE_new));
        EXPECT_EQ(m.g().mensajes[0], 1);
        // After 38 steps the room must be unchanged and the next one changes it, so a countdown
        // off by one in either direction fails.
        m.s.step(38);
        EXPECT_EQ(m.room(), "R_MENU_PRINCIPAL");
        m.s.step(1);
        EXPECT_EQ(m.room(), room);
    }
}

// The row under the pointer at the release decides, not the one where the press began.
TEST(BeatMainMenu, AHoldOnRowTwoReleasedOnRowThreeOpensTheCredits) {
    MainMenu m;
    m.press_move_release(960, row_y[2], 960, row_y[3]);
    EXPECT_EQ(row_of(m, 1)->entra, 3);
    m.s.step(39);
    EXPECT_EQ(m.room(), "R_MENU_CREDITOS");
    EXPECT_TRUE(m.browser().empty());
}

TEST(BeatMainMenu, EnterOnRowTwoOpensTheMakersPageAndLeavesTheMenuUsable) {
    for (const char* os : {"desktop", "mobile"}) {
        SCOPED_TRACE(os);
        BeatMenu m;
        // The system is chosen before the room starts; the two links differ, so the opened page
        // shows which one was picked.
        m.s.services().settings.os = std::string(os) == "mobile" ? OsKind::mobile : OsKind::desktop;
        m.link("beat_maker_desktop", "https://example.org/maker/desktop");
        m.link("beat_maker_mobile", "https://example.org/maker/mobile");
        m.s.start("R_MENU_PRINCIPAL");
        m.settle();
        // The selection starts at row 1, so one step down reaches row 2.
        m.key("down");
        m.press_key("enter");
        ASSERT_TRUE(m.s.world().exists(k::CLOSE_new));
        // Row 2 keeps the cover for a single step, unlike the 39 steps of the rows that change
        // rooms. Cover and lock must both be gone afterwards, or the menu would take no more
        // input.
        m.s.step(1);
        EXPECT_FALSE(m.s.world().exists(k::CLOSE_new));
        EXPECT_EQ(m.g().mensajes[0], 0);
        EXPECT_EQ(m.browser(), std::vector<std::string>{std::string("open https://example.org/maker/") + os});
        // Fifty steps outlast the 39 of a room change, so a change still pending from row 2 would
        // show here.
        m.s.step(50);
        EXPECT_EQ(m.room(), "R_MENU_PRINCIPAL");
        // Still usable: row 3 by keys.
        m.key("down");
        m.press_key("enter");
        m.s.step(39);
        EXPECT_EQ(m.room(), "R_MENU_CREDITOS");
    }
}

TEST(BeatMainMenu, EscapeAndAReleaseUnderTheCurtainDoNothing) {
    MainMenu esc;
    esc.press_key("escape");
    esc.press_key("backspace");
    EXPECT_FALSE(esc.s.world().exists(k::CLOSE_new));
    // The wait is longer than the 39 steps a chosen row needs, so a delayed exit would be caught
    // too.
    esc.s.step(50);
    EXPECT_EQ(esc.room(), "R_MENU_PRINCIPAL");

    // Plain BeatMenu is used instead of MainMenu because the latter's 30 steps would let the lock
    // go.
    BeatMenu locked("R_MENU_PRINCIPAL");
    ASSERT_EQ(locked.g().mensajes[0], 1) << "the curtain's first steps";
    locked.press_key("enter");
    locked.tap(960, row_y[1]);
    EXPECT_FALSE(locked.s.world().exists(k::CLOSE_new));
    locked.s.step(50);
    EXPECT_EQ(locked.room(), "R_MENU_PRINCIPAL");
}

// ---- the stage menu ----

TEST(BeatStageMenu, EachTileStartsItsStageByPageAndSlot) {
    struct Case {
        // For a page and slot, starts is the stage that playlvl receives and shows is the stage
        // whose picture the tile carries; 0 means none.
        double page;
        int slot, starts, shows;
    };
    // A stage is 6 * (page - 1) + slot: page 2, slot 4 gives 6 + 4 = 10. Page 2, slot 6 shows 12
    // but starts 0, and a page or slot outside the grid gives 0 for both.
    const Case cases[] = {{1, 1, 1, 1},  {1, 2, 2, 2},   {1, 3, 3, 3},   {1, 4, 4, 4}, {1, 5, 5, 5},
                          {1, 6, 6, 6},  {2, 1, 7, 7},   {2, 2, 8, 8},   {2, 3, 9, 9}, {2, 4, 10, 10},
                          {2, 5, 11, 11}, {2, 6, 0, 12}, {3, 1, 0, 0}, {1, 7, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(beat_tile_stage(c.page, c.slot), c.starts) << c.page << "/" << c.slot;
        EXPECT_EQ(beat_tile_picture_stage(c.page, c.slot), c.shows) << c.page << "/" << c.slot;
    }
    // The second pass repeats the starting cases through the real room, so the tile's use of the
    // lookup is tested as well as the lookup.
    for (const Case& c : cases) {
        if (c.starts == 0) continue;
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.slot));
        BeatMenu m;
        m.g().page = c.page;
        m.s.start("R_MENU_STAGES");
        m.tap(m.tile(c.slot));
        EXPECT_EQ(m.room(), "R_MENU_STAGES");
        // A tapped tile changes the room on the step after the release, with no long countdown.
        m.s.step(1);
        EXPECT_EQ(m.room(), "R_NIVEL_01");
        EXPECT_EQ(m.g().playlvl, c.starts);
    }
}

TEST(BeatStageMenu, PageTwosSlotSixShowsStageTwelveAndStartsNothing) {
    BeatMenu m;
    m.g().page = 2;
    m.s.start("R_MENU_STAGES");
    EXPECT_EQ(m.tile(6)->sprite_index, spr::S_LEVELS_ENTRA);
    // Stage n has frame 2 * (n - 1) when highlighted and one more when not. Stage 12 is not
    // highlighted here, so 2 * 11 + 1 = 23.
    EXPECT_EQ(m.tile(6)->image_index, 2 * 11 + 1);
    m.tap(m.tile(6));
    // After the tap, Enter tries the same slot by keyboard; neither way may leave the room or set
    // playlvl.
    m.press_key("enter");
    m.s.step(60);
    EXPECT_EQ(m.room(), "R_MENU_STAGES");
    EXPECT_EQ(m.g().playlvl, 0);
}

TEST(BeatStageMenu, TheCompletionMarkShowsOnlyOnTheHighlightedTile) {
    BeatMenu m;
    // The completion flags are laid before the start, so the tiles find them when the room is
    // built.
    m.lay_flags({3});
    m.s.start("R_MENU_STAGES");
    struct Case {
        int slot;
        int sprite;
        double frame;
    };
    auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(m.tile(c.slot)->sprite_index, c.sprite) << c.slot;
            EXPECT_EQ(m.tile(c.slot)->image_index, c.frame) << c.slot;
        }
    };
    // Stage 3 is complete, but slot 1 has the highlight, so tile 3 keeps the ordinary sprite with
    // its plain frame 2 * 2 + 1 = 5.
    expect({{1, spr::S_LEVELS_ENTRA, 0}, {3, spr::S_LEVELS_ENTRA, 5}});
    // Held on tile 3 and let go off it: tile 3 stays highlighted, nothing starts.
    m.press_move_release(m.tile(3)->x, m.tile(3)->y, free_x, free_y);
    // With the highlight moved, tile 1 falls back to frame 1, and tile 3 changes sprite and takes
    // the highlighted frame 2 * 2 = 4.
    expect({{1, spr::S_LEVELS_ENTRA, 1}, {3, spr::S_LEVELS_GG, 4}});
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(tile_of(m, s)->entrar, 3) << s;
    // A tap on a tile acts after one step, so five steps are enough to show that nothing was
    // started.
    m.s.step(5);
    EXPECT_EQ(m.room(), "R_MENU_STAGES");
}

TEST(BeatStageMenu, TheToggleResetsTheHighlightAndChangesThePendingStage) {
    BeatMenu m("R_MENU_STAGES");
    m.press_move_release(m.tile(3)->x, m.tile(3)->y, free_x, free_y);
    m.press_key("enter");
    // Enter only starts a countdown on the highlighted tile, which leaves time to turn the page
    // before it ends.
    EXPECT_EQ(m.tile(3)->alarm[1], beat_cover_steps);
    EXPECT_EQ(m.tile(1)->alarm[1], 0) << "only the highlighted tile";
    // The toggle takes no notice of the cover's lock.
    Instance* toggle = m.s.first(k::O_PAGINAS);
    m.tap(toggle);
    EXPECT_EQ(m.g().page, 2);
    EXPECT_EQ(toggle->image_index, 1);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(tile_of(m, s)->entrar, 1) << s;
    m.s.step_until([&] { return m.room() != "R_MENU_STAGES"; }, 60);
    EXPECT_EQ(m.room(), "R_NIVEL_01");
    // The stage is worked out when the countdown ends: slot 3 was chosen on page 1, but the page
    // is now 2, so 6 + 3 = 9 starts and not 3. The reset highlight does not matter, as the
    // countdown belongs to tile 3.
    EXPECT_EQ(m.g().playlvl, 9);
}

TEST(BeatStageMenu, TheCoverIsGoneWhenTheStageMenuArrives) {
    MainMenu m;
    m.tap(960, row_y[1]);
    m.s.step_until([&] { return m.room() == "R_MENU_STAGES"; }, 60);
    // The lock is a global that outlives the room change, so it has to be released by the time the
    // new room takes input.
    EXPECT_EQ(m.g().mensajes[0], 0);
    EXPECT_FALSE(m.s.world().exists(k::CLOSE_new));
    m.tap(m.tile(2));
    m.s.step(1);
    EXPECT_EQ(m.room(), "R_NIVEL_01");
    EXPECT_EQ(m.g().playlvl, 2);
}

TEST(BeatStageMenu, AfterACompletedStageThePageStaysAndSlotOneIsHighlighted) {
    BeatMenu m;
    m.lay_flags({8});
    m.g().page = 2;
    m.g().playlvl = 8;
    m.s.start("R_NIVEL_01");
    // Creating the completion object directly stands in for playing stage 8 to its end.
    m.s.world().create_instance(k::O_GG_new, 0, 0);
    m.s.step_until([&] { return m.room() == "R_MENU_STAGES"; }, 400);
    ASSERT_EQ(m.room(), "R_MENU_STAGES");
    EXPECT_EQ(m.g().page, 2);
    EXPECT_EQ(m.s.first(k::O_PAGINAS)->image_index, 1);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(tile_of(m, s)->entrar, 1) << s;
    // Stage 8 is slot 2 of page 2. Its frame is 2 * 7 + 1 = 15, the plain one, because the
    // highlight is back on slot 1.
    EXPECT_EQ(m.tile(2)->image_index, 2 * 7 + 1) << "stage 8 complete, not highlighted";
}

TEST(BeatStageMenu, TheBackButtonAndEscapeGoToTheMainMenuBehindTheCover) {
    for (const char* how : {"button", "escape", "backspace"}) {
        SCOPED_TRACE(how);
        BeatMenu m("R_MENU_STAGES");
        // Entering the stage menu asks for an advert to be loaded and then shown; the recorder
        // notes both calls as not initialised.
        EXPECT_EQ(m.adverts(), (std::vector<std::string>{"load (not initialised)", "show (not initialised)"}));
        if (std::string(how) == "button") m.tap(m.s.first(k::O_ATRAS_MENU));
        else m.press_key(how);
        ASSERT_TRUE(m.s.world().exists(k::CLOSE_new));
        // The keys and the button share one countdown, held by the back button itself.
        EXPECT_EQ(m.s.first(k::O_ATRAS_MENU)->alarm[1], beat_cover_steps);
        m.s.step_until([&] { return m.room() != "R_MENU_STAGES"; }, 60);
        EXPECT_EQ(m.room(), "R_MENU_PRINCIPAL");
    }
}

// ---- the credits and the links ----

struct Credits : BeatMenu {
    Credits() {
        // The links go in before the start, one for each of the six tiles, with numbered addresses
        // so that a wrong tile shows in the result.
        for (int s = 1; s <= 6; ++s) link("beat_profile_" + std::to_string(s), "https://example.org/p" + std::to_string(s));
        link("beat_video", "https://example.org/video");
        s.start("R_MENU_CREDITOS");
        settle();
    }
};

TEST(BeatCredits, ATileOpensItsProfileOneStepAfterTheRelease) {
    Credits m;
    m.tap(m.tile(4));
    // The release only arms the tile, so the list must stay empty until the following step.
    EXPECT_TRUE(m.browser().empty());
    m.s.step(1);
    EXPECT_EQ(m.browser(), std::vector<std::string>{"open https://example.org/p4"});
    EXPECT_EQ(m.room(), "R_MENU_CREDITOS");
    EXPECT_EQ(m.g().menus, 1);
}

TEST(BeatCredits, EnterOpensAllSixPagesInOneStep) {
    Credits m;
    m.press_key("enter");
    // Enter takes the 39-step way behind the cover, while a tap on a tile needs one step. The
    // pages then open together, in slot order.
    m.s.step(38);
    EXPECT_TRUE(m.browser().empty());
    m.s.step(1);
    std::vector<std::string> all;
    for (int s = 1; s <= 6; ++s) all.push_back("open https://example.org/p" + std::to_string(s));
    EXPECT_EQ(m.browser(), all);
}

TEST(BeatCredits, TheVideoButtonFallsIntoPlaceAndOpensItsPage) {
    BeatMenu m;
    m.link("beat_video", "https://example.org/video");
    m.s.start("R_MENU_CREDITOS");
    Instance* video = m.s.first(k::O_DECO_MENU_05);
    EXPECT_EQ(video->y, 75 - 300);
    m.s.step(10);
    // The button falls 10 pixels a step: from -225 it is at -125 after 10 steps and at 75 after
    // 30.
    EXPECT_EQ(video->y, 75 - 300 + 100);
    m.s.step(20);
    EXPECT_EQ(video->y, 75);
    EXPECT_EQ(video->vspeed, 0);
    m.s.step(5);
    // Five more steps show that it has stopped and does not merely pass through 75.
    EXPECT_EQ(video->y, 75);
    m.tap(video);
    m.s.step(1);
    EXPECT_EQ(m.browser(), std::vector<std::string>{"open https://example.org/video"});
}

TEST(BeatCredits, AddressesThatAreNotWebPagesOpenNothing) {
    // The list mixes schemes other than web ones with web addresses that hold a space or a line
    // break.
    for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/x",
                            "https://example.org/a b", "https://example.org/\nrm"}) {
        SCOPED_TRACE(url);
        BeatMenu m;
        m.link("beat_profile_1", url);
        m.link("beat_video", url);
        m.link("beat_maker_desktop", url);
        m.s.start("R_MENU_CREDITOS");
        m.settle();
        m.tap(m.tile(1));
        // The video button needs 30 steps to fall into place, so it is tapped only after that.
        m.s.step(35);
        m.tap(m.s.first(k::O_DECO_MENU_05));
        m.s.step(2);
        EXPECT_TRUE(m.browser().empty());
        EXPECT_EQ(m.room(), "R_MENU_CREDITOS");
    }
}

// ---- the way out ----

TEST(BeatWayOut, RowFourPutsTheMainGamesStateBack) {
    BeatMenu m;
    // Two distinct colours are set before the entry, so the checks at the end can tell values that
    // were kept from values that were reset.
    m.g().color[1] = 123;
    m.g().color[2] = 456;
    m.s.start("R_VALORES");
    // The script's numbers are world steps, so Enter arrives while the wait below is running.
    m.s.script("170 key_press enter\n171 key_release enter\n");
    m.s.step_until([&] { return m.room() == "R_MENU_PRINCIPAL"; }, 200);
    m.settle();
    // Three steps down lead from row 1 to row 4, the way out.
    for (int i = 0; i < 3; ++i) m.key("down");
    m.press_key("enter");
    m.s.step_until([&] { return m.room() == "MENU_PRINCIPAL"; }, 60);
    ASSERT_EQ(m.room(), "MENU_PRINCIPAL");
    // These four are expected at fixed values on return, while color[1] and color[2] must still
    // hold what the test put there.
    EXPECT_EQ(m.g().velocidad[0], 0.25);
    EXPECT_EQ(m.g().gravedad[0], 1);
    EXPECT_EQ(m.g().color[0], 0);
    EXPECT_EQ(m.g().nivel[1], 1);
    EXPECT_EQ(m.g().color[1], 123);
    EXPECT_EQ(m.g().color[2], 456);
    m.s.step(30);
    EXPECT_FALSE(m.s.world().audio().is_playing(snd::M_A_MENU));
}

// The same seed and input give the same run through the mini game: no clock reseeds.
TEST(BeatWayOut, OneSeedOneRunFromTheEntryToAStageAndBack) {
    auto run = [] {
        BeatMenu m;
        m.s.start("R_VALORES");
        // The taps pass the entry, choose row 1 and then a stage tile; Escape at step 600 leads
        // back to the stage menu.
        m.s.script("169 press 0 500 500\n170 release 0 500 500\n"
                   "230 press 0 960 256\n231 release 0 960 256\n"
                   "300 press 0 540 660\n301 release 0 540 660\n"
                   "600 key_press escape\n601 key_release escape\n");
        m.s.step(700);
        EXPECT_EQ(m.room(), "R_MENU_STAGES");
        // The hash condenses the final state into one number, so two separately built runs can be
        // compared in a single check.
        return m.s.world().state_hash();
    };
    EXPECT_EQ(run(), run());
}

// A window's clock gives a seed, and the entry takes it: each visit its own hazards.
TEST(BeatWayOut, AClockWithASeedReseedsTheEntry) {
    struct WallClock : FixedClock {
        std::optional<std::uint64_t> wall_seed() const override { return 987654321; }
    };
    auto next_after_entry = [](bool wall) {
        BeatMenu m;
        // The clock is replaced before the start because the entry takes its seed from it.
        if (wall) m.s.services().clock = std::make_unique<WallClock>();
        m.s.start("R_VALORES");
        // The next random number reveals the generator's state, so a reseed shows without a stage
        // being played.
        return m.s.world().rng().next_u64();
    };
    EXPECT_EQ(next_after_entry(false), next_after_entry(false));
    EXPECT_NE(next_after_entry(false), next_after_entry(true));
    // The wall seed is constant here, so two visits with it agree; the difference above comes from
    // the seed alone.
    EXPECT_EQ(next_after_entry(true), next_after_entry(true));
}

}  // namespace
}  // namespace ritmo
