// Game numbers: tolerant comparisons, rate pairs, and the world's random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/base/real.h"
#include "engine/base/rng.h"

namespace ritmo {
namespace {

TEST(Reals, SumsOfDecimalStepsLandOnTheirTargets) {
    double v = 0;
    int reached = 0;
    // The loop stops at the first step that counts as reached and leaves v at that sum. Ten steps
    // of 0.1 add up to 0.9999999999999999, so a plain comparison would need an eleventh.
    for (int i = 1; i <= 20 && !reached; ++i) {
        v += 0.1;
        if (real_ge(v, 1)) reached = i;
    }
    EXPECT_EQ(reached, 10);
    EXPECT_NE(v, 1.0) << "the plain sum misses";
    EXPECT_TRUE(real_eq(v, 1));

    v = 1;
    reached = 0;
    for (int i = 1; i <= 200 && !reached; ++i) {
        v -= 0.01;
        // At step 99 about 0.01 is left, which must still count as above zero, so the tolerance
        // has to be smaller than one step.
        if (real_le(v, 0)) reached = i;
    }
    EXPECT_EQ(reached, 100);
    EXPECT_NE(v, 0.0);
    EXPECT_FALSE(real_lt(v, 0)) << "a hair below zero is zero";
}

TEST(Reals, ComparisonsTable) {
    // The tolerance lies between the rows: a difference of 1e-6 is equal and one of 0.001 is not.
    // Values that count as equal satisfy both le and ge and neither lt nor gt, so exactly one of
    // lt, eq and gt holds for each pair.
    struct Case { double a, b; bool eq, lt, le, gt, ge; };
    for (auto [a, b, eq, lt, le, gt, ge] : {
             Case{1, 1, true, false, true, false, true},
             Case{1, 1 + 1e-6, true, false, true, false, true},
             Case{1, 1 - 1e-6, true, false, true, false, true},
             Case{1, 1.001, false, true, true, false, false},
             Case{2, 1, false, false, false, true, true},
             Case{-0.0, 0, true, false, true, false, true},
         }) {
        EXPECT_EQ(real_eq(a, b), eq) << a << " " << b;
        EXPECT_EQ(real_ne(a, b), !eq) << a << " " << b;
        EXPECT_EQ(real_lt(a, b), lt) << a << " " << b;
        EXPECT_EQ(real_le(a, b), le) << a << " " << b;
        EXPECT_EQ(real_gt(a, b), gt) << a << " " << b;
        EXPECT_EQ(real_ge(a, b), ge) << a << " " << b;
    }
    struct Truth { double v; bool t; };
    // Truth starts above one half, not at any nonzero value: 0.5 itself is false, and so is -1.
    for (auto [v, t] : {Truth{0, false}, {0.5, false}, {0.500001, true}, {1, true}, {-1, false}, {2, true}})
        EXPECT_EQ(truthy(v), t) << v;
}

TEST(Rng, TheSameSeedGivesTheSameRunAndTheStateCarriesIt) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.next_u64();
        EXPECT_EQ(x, b.next_u64());
        // Another seed may agree on single draws, so one difference in the hundred is enough.
        differs = differs || x != c.next_u64();
    }
    EXPECT_TRUE(differs);
    // The state is read before the draw, so a generator given it repeats that draw. The seed of d
    // has no effect once its state is replaced.
    const std::uint64_t at = a.state();
    const double next = a.unit();
    Rng d(1);
    d.set_state(at);
    EXPECT_EQ(d.unit(), next);
    // By now a has made one draw more than b, so they agree again only if both reseeding and a new
    // generator start the run from its beginning.
    a.reseed(42);
    b = Rng(42);
    EXPECT_EQ(a.integer(0, 1000000), b.integer(0, 1000000));
}

TEST(Rng, TheMappingIsOursAndPinned) {
    // These values are the same on every compiler and library; a change here changes
    // every seeded run of the game.
    Rng r(1);
    std::vector<long long> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.integer(0, 99));
    // The values are printed before they are checked, so the log shows the whole run even when the
    // comparison passes.
    std::printf("Rng(1) integer(0, 99): ");
    for (long long v : ints) std::printf("%lld ", v);
    std::printf("\n");
    EXPECT_EQ(ints, (std::vector<long long>{79, 36, 45, 28, 46, 58, 42, 33}));
    Rng u(2026);
    const double first = u.unit();
    std::printf("Rng(2026) unit: %.17g\n", first);
    // An exact comparison on purpose: 17 significant digits identify one double, so a change in
    // the last bit is caught too.
    EXPECT_EQ(first, 0.48360025468125134);
}

TEST(Rng, IntegersIncludeBothEndsAndStayInside) {
    Rng r(9);
    struct Case { long long lo, hi; };
    // Bounds may be equal, which leaves one possible value, or reversed: 3, 1 draws from 1 to 3,
    // which is why the checks use the sorted low and high.
    for (auto [lo, hi] : {Case{1, 6}, {-2, 2}, {0, 1}, {5, 5}, {3, 1}}) {
        std::set<long long> seen;
        const long long low = std::min(lo, hi), high = std::max(lo, hi);
        for (int i = 0; i < 2000; ++i) {
            const long long v = r.integer(lo, hi);
            ASSERT_GE(v, low) << lo << ".." << hi;
            ASSERT_LE(v, high) << lo << ".." << hi;
            seen.insert(v);
        }
        // With at most six values, 2000 draws are ample to meet each one, and the fixed seed makes
        // the outcome repeat. A count below high - low + 1 would mean an end or an inner value is
        // left out.
        EXPECT_EQ(static_cast<long long>(seen.size()), high - low + 1) << lo << ".." << hi;
    }
    // The widest range cannot be counted, and still gives numbers.
    r.integer(LLONG_MIN, LLONG_MAX);
}

TEST(Rng, RealsAndUnitsStayInTheirRange) {
    Rng r(5);
    // Each starts at the opposite end of the range so that the first draw replaces it.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const double u = r.unit();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        const double v = r.real(-3, 5);
        // The lower bound can be drawn and the upper one cannot, as with unit().
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 5);
    }
    // About 50 of the 5000 draws should fall in each outer hundredth, so this catches a generator
    // that stays in range but bunches in the middle.
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(Rng, PickReachesEveryChoiceAndFollowsTheSeed) {
    // Both generators must make the same calls in the same order to stay in step.
    Rng r(3), again(3);
    std::set<int> from_list;
    std::set<std::string> from_vector;
    const std::vector<std::string> names = {"cubo", "nave", "ufo"};
    for (int i = 0; i < 300; ++i) {
        const int v = r.pick({10, 20, 30, 40});
        EXPECT_EQ(v, again.pick({10, 20, 30, 40}));
        from_list.insert(v);
        from_vector.insert(r.pick(names));
        // The result is dropped; the call is there to match the draw r has just made from the
        // names, so the next round's comparison starts from equal states.
        again.pick(names);
    }
    EXPECT_EQ(from_list, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(from_vector.size(), 3u);
    EXPECT_EQ(r.pick({7}), 7);
}

}  // namespace
}  // namespace ritmo
