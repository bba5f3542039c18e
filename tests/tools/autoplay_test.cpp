// The automatic player on small rooms of the test's own: a corridor with one spike, the
// same with a coin over the spike's approach, and a ship stretch between floor and ceiling
// spikes. Each room takes the runner's set-up (auto-run, speed factor 1, gravity 1).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "tests/support/scenario.h"
#include "tests/support/room_assets.h"
#include "tools/autoplay.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

using testing::Scenario;
using testing::assets_with_room;

constexpr const char* setup_of = "R_DEV_CUBE";

// One spike to jump at x 800, the level end at 1200.
SectionLevel one_spike(const std::string& name) {
    SectionLevel l(name, 1600, {"One spike to jump."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    l.floor_spikes(800, 850);
    l.put("OBJ_300_LEVEL_END", 1200, 300);
    return l;
}

// The same with a coin high over the floor before the spike: a run that only jumps the
// spike passes under it.
SectionLevel coin_over_the_floor() {
    SectionLevel l = one_spike("R_TEST_COIN");
    l.put("O_COINS_01", 450, 240);
    return l;
}

// A ship between spikes on the floor and under the ceiling: falling all the way dies,
// and so does holding all the way.
SectionLevel ship_between_spikes() {
    SectionLevel l("R_TEST_SHIP", 3000, {"A ship between two rows of spikes."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    l.portal("OBJ_72_SHIP_PORTAL", 400);
    l.floor_spikes(550, 2300);
    l.ceiling_spikes(550, 2300);
    l.portal("OBJ_73_CUBE_PORTAL", 2400);
    l.put("OBJ_300_LEVEL_END", 2700, 300);
    return l;
}

TEST(Autoplay, FindsARunThatPlaysAgainAndTheSameRunEachTime) {
    const SectionLevel level = one_spike("R_TEST_SPIKE");
    const auto assets = assets_with_room(level.text(), setup_of);
    for (int fps : {60, 30}) {
        const AutoplayResult r = autoplay(*assets, "R_TEST_SPIKE", fps);
        ASSERT_TRUE(r.completed) << fps << ": " << r.why;
        EXPECT_TRUE(replay_completes(*assets, "R_TEST_SPIKE", fps, r.script, r.steps)) << fps << "\n" << r.script;
        EXPECT_EQ(r.choices.size(), 1u) << fps << ": one spike, one press\n" << r.script;
        const AutoplayResult again = autoplay(*assets, "R_TEST_SPIKE", fps);
        EXPECT_EQ(again.script, r.script) << fps;
        EXPECT_EQ(again.steps, r.steps) << fps;
        ASSERT_EQ(again.choices.size(), r.choices.size());
        for (std::size_t i = 0; i < r.choices.size(); ++i) {
            EXPECT_EQ(again.choices[i].earliest, r.choices[i].earliest) << fps;
            EXPECT_EQ(again.choices[i].latest, r.choices[i].latest) << fps;
        }
    }
}

// The window of the one press, against every step at which one tap could stand: a tap
// at step t is played from the start alone, its pointer where the player would put it,
// and the steps whose tap completes the level are the window.
TEST(Autoplay, MeasuresThePressWindowAsEveryStepAtWhichATapCompletes) {
    const SectionLevel level = one_spike("R_TEST_SPIKE");
    const auto assets = assets_with_room(level.text(), setup_of);
    for (int fps : {60, 30}) {
        const AutoplayResult r = autoplay(*assets, "R_TEST_SPIKE", fps);
        ASSERT_TRUE(r.completed) << r.why;
        ASSERT_EQ(r.choices.size(), 1u);
        const ChoiceWindow& found = r.choices[0];
        EXPECT_EQ(r.narrowest, found.width());

        // Where view 0 stands at each step with no input: the runner's pace is the same
        // whatever the body does, so a tap at t is put on the view of step t - 1.
        Scenario idle({level.text(), setup_of}, 1, fps, "R_TEST_SPIKE");
        idle.start(first_game_room());
        std::vector<double> view_x(static_cast<std::size_t>(r.steps) + 1);
        for (int n = 1; n <= r.steps; ++n) {
            view_x[static_cast<std::size_t>(n - 1)] = idle.world().room().view.x;
            idle.step();
        }
        int earliest = -1, latest = -1;
        const int reach = fps;   // wider than any window the player measures
        for (int t = std::max(2, found.step - reach); t <= found.step + reach && t + 1 < r.steps; ++t) {
            const long x = std::lround(view_x[static_cast<std::size_t>(t - 1)] + 600);
            const std::string tap = std::to_string(t) + " press 0 " + std::to_string(x) + " 250\n" +
                                    std::to_string(t + 1) + " release 0 " + std::to_string(x) + " 250\n";
            if (!replay_completes(*assets, "R_TEST_SPIKE", fps, tap, r.steps)) continue;
            if (earliest < 0) earliest = t;
            EXPECT_TRUE(latest < 0 || latest == t - 1) << fps << ": the steps that complete are one stretch";
            latest = t;
        }
        EXPECT_EQ(found.earliest, earliest) << fps;
        EXPECT_EQ(found.latest, latest) << fps;
        EXPECT_GT(found.width(), 1) << fps;
    }
}

TEST(Autoplay, HoldsTheShipBetweenTwoRowsOfSpikes) {
    const SectionLevel level = ship_between_spikes();
    const auto assets = assets_with_room(level.text(), setup_of);
    EXPECT_FALSE(replay_completes(*assets, "R_TEST_SHIP", 60, "", 600)) << "falling all the way dies";
    EXPECT_FALSE(replay_completes(*assets, "R_TEST_SHIP", 60, "1 press 0 600 250\n", 600))
        << "holding all the way dies";
    for (int fps : {60, 30}) {
        const AutoplayResult r = autoplay(*assets, "R_TEST_SHIP", fps);
        ASSERT_TRUE(r.completed) << fps << ": " << r.why;
        EXPECT_TRUE(replay_completes(*assets, "R_TEST_SHIP", fps, r.script, r.steps)) << fps << "\n" << r.script;
        EXPECT_GE(r.choices.size(), 2u) << fps << ": the ship is held more than once\n" << r.script;
    }
}

// The same input and the same window for every press.
void expect_same_windows(const AutoplayResult& a, const AutoplayResult& b, const std::string& what) {
    ASSERT_TRUE(a.completed && b.completed) << what << ": " << a.why << b.why;
    EXPECT_EQ(a.script, b.script) << what;
    ASSERT_GE(a.choices.size(), 2u) << what << ": presses for more than one share\n" << a.script;
    ASSERT_EQ(a.choices.size(), b.choices.size()) << what;
    for (std::size_t i = 0; i < a.choices.size(); ++i) {
        EXPECT_EQ(a.choices[i].step, b.choices[i].step) << what << " press " << i;
        EXPECT_EQ(a.choices[i].earliest, b.choices[i].earliest) << what << " press " << i;
        EXPECT_EQ(a.choices[i].latest, b.choices[i].latest) << what << " press " << i;
        EXPECT_EQ(a.choices[i].true_earliest, b.choices[i].true_earliest) << what << " press " << i;
        EXPECT_EQ(a.choices[i].true_latest, b.choices[i].true_latest) << what << " press " << i;
    }
    EXPECT_EQ(a.narrowest, b.narrowest) << what;
    EXPECT_EQ(a.narrowest_true, b.narrowest_true) << what;
}

// The presses' windows measured by several worlds side by side are the windows one world
// measures.
TEST(Autoplay, MeasuresTheSameWindowsInOneThreadAsInFour) {
    const SectionLevel level = ship_between_spikes();
    const auto assets = assets_with_room(level.text(), setup_of);
    for (int fps : {60, 30}) {
        AutoplayLimits one, four;
        one.jobs = 1;
        four.jobs = 4;
        const AutoplayResult a = autoplay(*assets, "R_TEST_SHIP", fps, one);
        const AutoplayResult b = autoplay(*assets, "R_TEST_SHIP", fps, four);
        expect_same_windows(a, b, std::to_string(fps));
    }
}

// However many worlds share the presses (some of them with none, more of them than
// presses), and while the first still traces the run, the windows stay those of one.
TEST(Autoplay, MeasuresTheSameWindowsWithAnyNumberOfWorlds) {
    const SectionLevel level = ship_between_spikes();
    const auto assets = assets_with_room(level.text(), setup_of);
    AutoplayLimits one;
    one.jobs = 1;
    const AutoplayResult a = autoplay(*assets, "R_TEST_SHIP", 60, one);
    for (int jobs : {2, 3, 16}) {
        AutoplayLimits many;
        many.jobs = jobs;
        expect_same_windows(a, autoplay(*assets, "R_TEST_SHIP", 60, many), std::to_string(jobs) + " worlds");
    }
}

// Without the objective the run passes under the coin; with it the run takes it, and the
// input takes it again when played from the start.
TEST(Autoplay, TakesEveryCoinWhenAsked) {
    const SectionLevel level = coin_over_the_floor();
    const auto assets = assets_with_room(level.text(), setup_of);
    const AutoplayResult plain = autoplay(*assets, "R_TEST_COIN", 60);
    ASSERT_TRUE(plain.completed) << plain.why;
    EXPECT_EQ(plain.coins_in_room, 1);
    EXPECT_EQ(plain.coins, 0) << plain.script;

    AutoplayLimits limits;
    limits.every_coin = true;
    const AutoplayResult coins = autoplay(*assets, "R_TEST_COIN", 60, limits);
    ASSERT_TRUE(coins.completed) << coins.why;
    EXPECT_EQ(coins.coins, 1);
    EXPECT_GT(coins.choices.size(), plain.choices.size()) << coins.script;

    Scenario s({level.text(), setup_of}, 1, 60, "R_TEST_COIN");
    s.script(coins.script);
    s.start(first_game_room());
    s.step(coins.steps);
    EXPECT_TRUE(s.world().exists(k::O_GG));
    EXPECT_EQ(s.world().count_including_inactive(k::O_COINS_01), 0) << "the coin was taken";
}

// Leaving the room completes a level by the game's rules; a ship with no ceiling over it
// could rise out of this one, and the run found flies to the level end instead.
TEST(Autoplay, ARunOutOfTheRoomIsNoCompletion) {
    SectionLevel l("R_TEST_OPEN", 3000, {"A ship over spikes, with no ceiling."});
    runner_start(l, 100);
    l.floor_row(0, l.width());
    l.portal("OBJ_72_SHIP_PORTAL", 400);
    l.floor_spikes(550, 2300);
    l.portal("OBJ_73_CUBE_PORTAL", 2400);
    l.put("OBJ_300_LEVEL_END", 2700, 300);
    const auto assets = assets_with_room(l.text(), setup_of);
    const std::string out_over_the_top = "1 press 0 600 250\n";
    EXPECT_FALSE(replay_completes(*assets, "R_TEST_OPEN", 60, out_over_the_top, 600));
    Scenario s({l.text(), setup_of}, 1, 60, "R_TEST_OPEN");
    s.script(out_over_the_top);
    s.start(first_game_room());
    EXPECT_TRUE(s.step_until([&] { return s.world().exists(k::O_GG); }, 600)) << "out of the room, the level completes";

    const AutoplayResult r = autoplay(*assets, "R_TEST_OPEN", 60);
    ASSERT_TRUE(r.completed) << r.why;
    EXPECT_TRUE(replay_completes(*assets, "R_TEST_OPEN", 60, r.script, r.steps)) << r.script;
}

// A room no run can complete: the search says so instead of running on.
TEST(Autoplay, SaysWhenNoRunCompletes) {
    SectionLevel l("R_TEST_WALL", 1600, {"A wall of spikes no jump clears."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    for (int y = 50; y < 400; y += 50) l.put("OBJ_25_HAZARD", 800, y);
    l.put("OBJ_300_LEVEL_END", 1200, 300);
    const auto assets = assets_with_room(l.text(), setup_of);
    const AutoplayResult r = autoplay(*assets, "R_TEST_WALL", 60);
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.why.empty());
}

// The true window of a press holds its window with every other press kept: the later
// presses planned again may follow the moved one, or stay where they were.
void expect_true_holds_fixed(const AutoplayResult& r, const std::string& what) {
    for (const ChoiceWindow& c : r.choices) {
        EXPECT_LE(c.true_earliest, c.earliest) << what << " press at " << c.step;
        EXPECT_GE(c.true_latest, c.latest) << what << " press at " << c.step;
    }
    EXPECT_GE(r.narrowest_true, r.narrowest) << what;
}

// The ship's holds are a chain: one moved, the fixed ones after it steer a path that no
// longer fits between the spikes, and planned again they do. With one spike there is no
// press after it to plan again, and a press moved out of its window lands on the spike
// or under it whatever follows: the two windows are one.
TEST(Autoplay, TheTrueWindowPlansTheLaterPressesAgain) {
    struct Case {
        SectionLevel level;
        const char* room;
        bool wider;   // some press's true window is wider than its window
    };
    const Case cases[] = {{ship_between_spikes(), "R_TEST_SHIP", true}, {one_spike("R_TEST_SPIKE"), "R_TEST_SPIKE", false}};
    for (const Case& c : cases) {
        const auto assets = assets_with_room(c.level.text(), setup_of);
        for (int fps : {60, 30}) {
            const std::string what = std::string(c.room) + " at " + std::to_string(fps);
            const AutoplayResult r = autoplay(*assets, c.room, fps);
            ASSERT_TRUE(r.completed) << what << ": " << r.why;
            expect_true_holds_fixed(r, what);
            bool wider = false;
            for (const ChoiceWindow& w : r.choices) wider = wider || w.true_width() > w.width();
            EXPECT_EQ(wider, c.wider) << what << "\n" << r.script;
            // Each step of a true window is a press that some input completes from: the
            // press and its release moved there, and the later presses searched again.
            const ChoiceWindow& first = r.choices.front();
            EXPECT_GE(first.true_width(), 2) << what;
        }
    }
}

// Without the true window, every press's true window is its window.
TEST(Autoplay, TheTrueWindowIsLeftOutWhenNotAsked) {
    const SectionLevel level = ship_between_spikes();
    const auto assets = assets_with_room(level.text(), setup_of);
    AutoplayLimits fixed;
    fixed.true_windows = false;
    const AutoplayResult r = autoplay(*assets, "R_TEST_SHIP", 60, fixed);
    ASSERT_TRUE(r.completed) << r.why;
    for (const ChoiceWindow& c : r.choices) {
        EXPECT_EQ(c.true_earliest, c.earliest);
        EXPECT_EQ(c.true_latest, c.latest);
    }
}

// The figures of a level's windows: nearest-rank percentiles over the presses, and the
// presses per second of play.
TEST(Autoplay, TellsTheWindowsFiguresByNearestRank) {
    struct Case {
        std::vector<int> widths;
        int narrowest, p10, median;
    };
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{7}, 7, 7, 7},
        {{9, 3, 5, 4}, 3, 3, 4},
        {{12, 2, 8, 8, 6, 5, 9, 9, 10, 11, 4}, 2, 4, 8},
    };
    for (const Case& c : cases) {
        AutoplayResult r;
        r.steps = 600;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            ChoiceWindow w;
            w.step = static_cast<int>(10 * i);
            w.earliest = w.step;
            w.latest = w.step;   // a window of one step
            w.true_earliest = w.step - c.widths[i] + 1;
            w.true_latest = w.step;
            r.choices.push_back(w);
        }
        const WindowFigures f = window_figures(r, 60, true);
        EXPECT_EQ(f.narrowest, c.narrowest) << c.widths.size();
        EXPECT_EQ(f.p10, c.p10) << c.widths.size();
        EXPECT_EQ(f.median, c.median) << c.widths.size();
        EXPECT_DOUBLE_EQ(f.taps_per_second, c.widths.size() / 10.0);
        EXPECT_EQ(window_figures(r, 60, false).narrowest, c.widths.empty() ? 0 : 1);
        EXPECT_DOUBLE_EQ(window_figures(r, 30, true).taps_per_second, c.widths.size() / 20.0);
    }
}

// A run of spikes longer than the cube's jump with an orb over it where the cube passes
// near the top of its arc, or with none: only a press on the orb carries the cube over.
SectionLevel spikes_under_an_orb(const char* orb) {
    SectionLevel l("R_TEST_ORB", 2000, {"A run of spikes no jump clears, an orb over it."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    l.floor_spikes(800, 1100);
    if (orb) l.put(orb, 950, 270);
    l.put("OBJ_300_LEVEL_END", 1600, 300);
    return l;
}

// The turning orb is an element object made under the jump orb: the player taps it as
// the orb it is. Without an orb the run finds no way over.
TEST(Autoplay, TapsTheTurningOrbAsTheJumpOrbItIsMadeUnder) {
    struct Case {
        const char* orb;   // nullptr: none
        bool completes;
    };
    for (const Case c : {Case{"OBJ_99_ORB_JUMP", true}, Case{"O_ORBE_01", true}, Case{nullptr, false}}) {
        const SectionLevel level = spikes_under_an_orb(c.orb);
        const auto assets = assets_with_room(level.text(), setup_of);
        for (int fps : {60, 30}) {
            const std::string what = std::string(c.orb ? c.orb : "no orb") + " at " + std::to_string(fps);
            AutoplayLimits limits;
            limits.max_steps = 200000;
            limits.true_windows = false;
            const AutoplayResult r = autoplay(*assets, "R_TEST_ORB", fps, limits);
            EXPECT_EQ(r.completed, c.completes) << what << ": " << r.why;
            if (!r.completed) continue;
            EXPECT_TRUE(replay_completes(*assets, "R_TEST_ORB", fps, r.script, r.steps)) << what << "\n" << r.script;
            EXPECT_EQ(r.choices.size(), 2u) << what << ": the jump onto the orb's path and the tap on it\n" << r.script;
        }
    }
}

// A block one cell high and eight wide standing on the floor at x 812, to jump up onto,
// met at twice the speed (the speed changer at 300); the level end past it. Without the
// step, the same corridor, speed and level end. At 30 the runner comes to a stop 25 px
// short of the block there, and the cube lives against it.
SectionLevel step_to_jump(const std::string& name, bool with_step) {
    SectionLevel l(name, 2000, {"A block to jump up onto."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    for (int y : {150, 250, 300}) l.put("OBJ_85_SPEED_4", 300, y);
    if (with_step)
        for (int x = 812; x < 1212; x += 50) l.put("OBJ_0_SOLID", x, 350);
    l.put("OBJ_300_LEVEL_END", 1600, 300);
    return l;
}

// A block a run meets from the side does not kill it everywhere: the walker of free
// movement only stops against it, and at 30 the runner stops up to a whole step short of
// it, past the body's probe. Held back there, a run could jump at the last moment before
// it counted as stalled, seconds later; the player jumps up onto the block as a person
// does, and the run lasts as long as one with no block in its way.
TEST(Autoplay, JumpsUpOntoABlockInsteadOfStandingAgainstIt) {
    struct Case {
        const char* room;       // a test room plays in auto-run; the story walk's room in free movement
        const char* setup;
    };
    for (const Case c : {Case{"R_TEST_STEP", setup_of}, Case{"R_STORY_01", "R_STORY_01"}}) {
        const auto open = assets_with_room(step_to_jump(c.room, false).text(), c.setup);
        const auto stepped = assets_with_room(step_to_jump(c.room, true).text(), c.setup);
        for (int fps : {60, 30}) {
            const std::string what = std::string(c.room) + " at " + std::to_string(fps);
            AutoplayLimits quick;
            quick.margins = false;
            const AutoplayResult plain = autoplay(*open, c.room, fps, quick);
            const AutoplayResult r = autoplay(*stepped, c.room, fps, quick);
            ASSERT_TRUE(plain.completed) << what << ": " << plain.why;
            ASSERT_TRUE(r.completed) << what << ": " << r.why;
            EXPECT_TRUE(replay_completes(*stepped, c.room, fps, r.script, r.steps)) << what << "\n" << r.script;
            // Against the block's side for a moment at the most, not for seconds.
            EXPECT_LE(r.steps, plain.steps + fps / 2) << what << "\n" << r.script;
        }
    }
}

}  // namespace
}  // namespace ritmo
