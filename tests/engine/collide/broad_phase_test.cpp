// The broad phase kept from step to step: boxes moved, taken out and put back are found
// where they now are, once each, wherever they lie.
#include "engine/collide/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/base/rng.h"

namespace ritmo {
namespace {

using Ids = std::vector<std::uint32_t>;

bool touches(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(BroadPhase, QueriesFindEveryBoxWhereItNowIsAfterMovesAndRemovals) {
    Rng rng(7);
    BroadPhase grid;
    grid.reset(30000, 600);
    std::map<std::uint32_t, Box> boxes;   // what the grid should hold
    auto random_box = [&] {
        const int sort = static_cast<int>(rng.integer(0, 9));
        // Mostly in the room, some far outside it, a few huge ones.
        const double x = sort == 0 ? rng.real(-1e6, 1e6) : rng.real(-200, 30200);
        const double y = sort == 1 ? rng.real(-1e5, 1e5) : rng.real(-100, 700);
        const double w = sort == 2 ? rng.real(5000, 40000) : rng.real(0, 120);
        const double h = sort == 2 ? rng.real(100, 2000) : rng.real(0, 120);
        return Box{x, y, x + w, y + h};
    };
    Ids found;
    for (int round = 0; round < 4000; ++round) {
        const auto id = static_cast<std::uint32_t>(rng.integer(0, 499));
        if (rng.integer(0, 5) == 0) {
            grid.remove(id);
            boxes.erase(id);
        } else {
            // Moved a little (often staying in its cells) or far.
            Box b = random_box();
            if (auto it = boxes.find(id); it != boxes.end() && rng.integer(0, 1) == 0) {
                b = it->second;
                const double dx = rng.real(-5, 5);
                b.left += dx, b.right += dx;
            }
            grid.set(id, b);
            boxes[id] = b;
        }
        ASSERT_EQ(grid.size(), boxes.size());
        if (round % 10 != 0) continue;
        const Box q = random_box();
        grid.query(q, found);
        Ids sorted = found;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "an id twice";
        for (const auto& [bid, b] : boxes) {
            if (touches(b, q)) {
                EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), bid)) << "round " << round << " missed " << bid;
            }
        }
        for (std::uint32_t fid : sorted) EXPECT_TRUE(boxes.count(fid)) << "round " << round << " found gone " << fid;
    }
}

TEST(BroadPhase, ABoxThatIsNotANumberIsTakenOutAndAQueryThatIsNotANumberFindsNothing) {
    BroadPhase grid;
    grid.reset(1000, 1000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    grid.set(1, {10, 10, 20, 20});
    grid.set(2, {10, 10, 20, 20});
    grid.set(2, {nan, 10, 20, 20});
    EXPECT_FALSE(grid.has(2));
    Ids found;
    grid.query({0, 0, 100, 100}, found);
    EXPECT_EQ(found, (Ids{1}));
    grid.query({nan, 0, 100, 100}, found);
    EXPECT_TRUE(found.empty());
    // A reset lays it over another room and forgets everything.
    grid.reset(50, 50);
    grid.query({0, 0, 100, 100}, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace ritmo
