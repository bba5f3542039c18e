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

// A reset over a room of as many cells as before (the same room, as a restore lays it
// again) forgets everything just as one over another room does, and the boxes put in
// after it are found alone.
TEST(BroadPhase, AResetOverAsManyCellsForgetsEverything) {
    struct Case { double width, height; };
    for (const Case c : {Case{3000, 600}, Case{600, 3000}}) {
        BroadPhase grid(100);
        grid.reset(3000, 600);
        for (std::uint32_t id = 0; id < 300; ++id) grid.set(id, {id * 10.0, (id % 6) * 100.0, id * 10.0 + 40, (id % 6) * 100.0 + 40});
        grid.reset(c.width, c.height);
        EXPECT_EQ(grid.size(), 0u);
        Ids found;
        grid.query({-100, -100, 3100, 3100}, found);
        EXPECT_TRUE(found.empty()) << c.width << " by " << c.height;
        grid.set(7, {250, 250, 260, 260});
        grid.query({-100, -100, 3100, 3100}, found);
        EXPECT_EQ(found, (Ids{7})) << c.width << " by " << c.height;
    }
}

}  // namespace
// A long strip over a room with few boxes: the cells across it are found whether they lie
// at the start, inside or at the end of a run of cells, and a cell left empty by a move
// or a removal is not met again while the others in its run still are.
TEST(BroadPhase, ALongStripFindsTheFewBoxesAlongItAfterMovesAndRemovals) {
    BroadPhase grid(10);
    grid.reset(3200, 30);   // rows of 320 cells
    const int columns[] = {0, 63, 64, 65, 127, 128, 191, 192, 300, 319};
    for (std::uint32_t id = 0; id < std::size(columns); ++id) {
        const double x = columns[id] * 10 + 2;
        grid.set(id, {x, 2, x + 5, 8});
    }
    // More boxes than a row has cells, on another row: the strips go by the cells.
    for (std::uint32_t id = 100; id < 500; ++id) grid.set(id, {(id % 320) * 10.0 + 2, 22, (id % 320) * 10.0 + 7, 28});
    auto found_in = [&](double left, double right) {
        Ids found;
        grid.query({left, 0, right, 9}, found);
        std::sort(found.begin(), found.end());
        return found;
    };
    struct Case { double left, right; Ids ids; };
    const Case before[] = {
        {0, 3199, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {640, 1279, {2, 3, 4}},     // from the first cell of a run of 64 to its last
        {635, 645, {1, 2}},         // across the edge between two runs
        {1290, 1909, {}},           // cells between the boxes
        {1915, 3010, {6, 7, 8}},
        {3189, 5000, {9}},          // past the room's end, into its last cell
    };
    for (const Case& c : before) EXPECT_EQ(found_in(c.left, c.right), c.ids) << c.left << " to " << c.right;
    grid.remove(2);
    grid.set(3, {1300, 2, 1305, 8});   // from cell 65 to cell 130
    grid.remove(9);
    const Case after[] = {
        {0, 3199, {0, 1, 3, 4, 5, 6, 7, 8}},
        {640, 1279, {4}},
        {1290, 1909, {3}},
        {3189, 5000, {}},
    };
    for (const Case& c : after) EXPECT_EQ(found_in(c.left, c.right), c.ids) << c.left << " to " << c.right;
}

}  // namespace ritmo
