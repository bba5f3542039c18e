// The packs' difficulty rows rise in the order a player meets the packs, the hard level
// the hardest; the narrowest windows are those a person can hit; a run's figures are its
// presses' rate and windows and a vehicle's share; and the acceptance keeps a course only
// within its pack's row, each level of a pack held to a band above the one before.
#include "tools/difficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/autoplay.h"
#include "tools/packs.h"
#include "tools/recipes.h"

namespace ritmo {
namespace {

TEST(Difficulty, EveryPackHasARowAndTheRowsRiseInThePacksOrder) {
    const std::vector<std::string> order = {"story", "worlds", "gold", "classic", "br", "ql",
                                            "dn",    "sp",     "sw",   "special", "hard"};
    ASSERT_EQ(packs().size(), order.size());
    ASSERT_EQ(difficulty_rows().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(packs()[i].name, order[i]);
        EXPECT_EQ(difficulty_rows()[i].pack, order[i]);
        EXPECT_EQ(&difficulty_of(packs()[i]), &difficulty_rows()[i]);
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        const DifficultyRow &before = difficulty_rows()[i - 1], &row = difficulty_rows()[i];
        SCOPED_TRACE(order[i]);
        EXPECT_LE(row.taps_least, row.taps_most);
        EXPECT_GE(row.taps_least, before.taps_least);
        EXPECT_GT(row.taps_most, before.taps_most);
        EXPECT_LE(row.window, before.window);
        EXPECT_LE(row.p10_most, before.p10_most);
        EXPECT_LE(row.p10_least, before.p10_least);
    }
    const DifficultyRow& hard = difficulty_rows().back();
    for (const DifficultyRow& row : difficulty_rows()) {
        EXPECT_GE(hard.taps_least, row.taps_least) << row.pack;
        EXPECT_LE(hard.window, row.window) << row.pack;
        EXPECT_LE(hard.p10_most, row.p10_most) << row.pack;
        // Every pack's vocabulary holds the platforms; none a piece of no recipe.
        EXPECT_TRUE(row.vocabulary & PLATFORM) << row.pack;
        EXPECT_EQ(row.vocabulary & ~every_piece, 0u) << row.pack;
    }
}

TEST(Difficulty, TheNarrowestWindowsAPersonCanHit) {
    struct Case {
        const char* pack;
        int at_60, at_30;
    };
    const Case cases[] = {{"story", 6, 3}, {"worlds", 6, 3}, {"gold", 5, 3}, {"classic", 5, 3},
                          {"br", 4, 2},    {"ql", 4, 2},     {"dn", 3, 2},   {"sp", 3, 2},
                          {"sw", 3, 2},    {"special", 2, 2}, {"hard", 2, 2}};
    for (const Case& c : cases) {
        const DifficultyRow* row = nullptr;
        for (const DifficultyRow& r : difficulty_rows())
            if (std::string(r.pack) == c.pack) row = &r;
        ASSERT_NE(row, nullptr) << c.pack;
        EXPECT_EQ(least_window(*row, 60), c.at_60) << c.pack;
        EXPECT_EQ(least_window(*row, 30), c.at_30) << c.pack;
    }
}

// A run of ten seconds at 60 with presses 40 steps apart from step 30, of `widths` true
// windows. With every other press kept where it stands each window is a single step: the
// figures are those of the true windows.
AutoplayResult run_of(const std::vector<int>& widths) {
    AutoplayResult r;
    r.completed = true;
    r.steps = 600;
    int step = 30;
    for (int w : widths) {
        r.choices.push_back({step, step, step, step, step + w - 1});
        step += 40;
    }
    return r;
}

TEST(Difficulty, TheFiguresOfARun) {
    const std::vector<int> widths = {12, 5, 30, 8, 20, 9, 14, 40, 7, 25, 11, 6};
    std::vector<bool> vehicle(601, false);
    for (int n = 451; n <= 600; ++n) vehicle[static_cast<std::size_t>(n)] = true;
    const Figures f = measure_figures(run_of(widths), vehicle, 60);
    EXPECT_DOUBLE_EQ(f.taps_per_second, 1.2);
    EXPECT_EQ(f.narrowest, 5);
    // The last two presses come a second or less before the vehicle and steer it: their
    // windows count as the others do, the 10th percentile the second narrowest of twelve.
    EXPECT_EQ(f.p10, 6);
    EXPECT_DOUBLE_EQ(f.vehicle_share, 0.25);
    const Figures none = measure_figures(run_of({}), {}, 60);
    EXPECT_EQ(none.narrowest, 0);
    EXPECT_EQ(none.taps_per_second, 0);
}

TEST(Difficulty, ARunThatWaitsIsMeasuredOverTheTimeTheCourseRuns) {
    // Twelve presses in a course of ten seconds. In free movement the body stops at a
    // block's face until it jumps, so a run may take longer than the course; its rate is
    // the course's. Without the course's time, the run's own steps.
    struct Case {
        int steps;
        double course_seconds;
        double taps;
    };
    const Case cases[] = {{600, 10, 1.2}, {1200, 10, 1.2}, {1200, 0, 0.6}, {600, 0, 1.2}};
    for (const Case& c : cases) {
        AutoplayResult r = run_of(std::vector<int>(12, 10));
        r.steps = c.steps;
        const Figures f = measure_figures(r, std::vector<bool>(static_cast<std::size_t>(c.steps) + 1, false), 60,
                                          c.course_seconds);
        EXPECT_DOUBLE_EQ(f.taps_per_second, c.taps) << c.steps << " steps, " << c.course_seconds << " s";
        EXPECT_EQ(f.narrowest, 10);
    }
}

TEST(Difficulty, ACourseIsKeptOnlyWithinItsPacksRow) {
    // The BR row: 0.36 to 0.68 taps a second, windows of 4 steps at least (2 at 30), the
    // 10th percentile 7 to 30, a vehicle 4% to 45% of the play.
    const DifficultyRow* br = nullptr;
    for (const DifficultyRow& r : difficulty_rows())
        if (std::string(r.pack) == "br") br = &r;
    ASSERT_NE(br, nullptr);
    struct Case {
        double taps;
        int narrowest, p10;
        double vehicles;
        double along;
        int fps;
        bool vehicle;
        const char* refusal;   // a word of the reason; "" kept
    };
    const Case cases[] = {
        {0.45, 5, 20, 0.20, 0, 60, true, ""},
        {0.30, 5, 20, 0.20, 0, 60, true, "taps"},        // too few presses for the pack
        {0.60, 5, 20, 0.20, 0, 60, true, "taps"},        // the pack's first level: the lower half
        {0.60, 5, 20, 0.20, 1, 60, true, ""},            // its last: the upper half
        {0.45, 5, 20, 0.20, 1, 60, true, "taps"},        // easier than the levels before it
        {0.45, 3, 20, 0.20, 0, 60, true, "window"},      // a press no person hits reliably
        {0.45, 2, 20, 0.20, 0, 30, true, ""},            // at 30: half, rounded up
        {0.45, 1, 20, 0.20, 0, 30, true, "window"},
        {0.45, 5, 6, 0.20, 0, 60, true, "percentile"},   // narrower than the pack asks
        {0.45, 5, 31, 0.20, 0, 60, true, "percentile"},  // wider than the pack allows
        {0.45, 5, 20, 0.60, 0, 60, true, "vehicle"},     // the vehicle's share outside the row
        {0.45, 5, 20, 0.00, 0, 60, false, ""},           // no vehicle section: no share asked
    };
    for (const Case& c : cases) {
        Figures f;
        f.taps_per_second = c.taps;
        f.narrowest = c.narrowest;
        f.p10 = c.p10;
        f.vehicle_share = c.vehicles;
        const std::string why = outside_row(f, *br, c.along, c.fps, c.vehicle);
        SCOPED_TRACE(std::to_string(c.taps) + " taps, window " + std::to_string(c.narrowest) + ", p10 " +
                     std::to_string(c.p10) + ", along " + std::to_string(c.along) + " at " + std::to_string(c.fps));
        if (*c.refusal == '\0') EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace ritmo
