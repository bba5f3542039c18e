/*
 * Checks the grid as a finder of candidates: boxes go in under integer ids, and a query fills a
 * caller's vector with the ids that might overlap a box or hold a point. Two tests build a seeded
 * random level and compare each answer with a plain loop over all shapes, using shapes_overlap or
 * shape_contains as the truth. A missed id fails there, while an id that turns out not to overlap
 * is allowed. The other tests use small hand-placed boxes and compare the exact list of ids.
 */
#include "engine/collide/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/angles.h"
#include "engine/base/rng.h"

namespace ritmo {
namespace {

using Ids = std::vector<std::uint32_t>;

// The search looks for a neighbour that is equal or smaller, so a repeated id fails as well as a
// wrong order: {3, 3} is rejected, an empty list passes.
bool strictly_ascending(const Ids& ids) {
    return std::adjacent_find(ids.begin(), ids.end(), [](auto a, auto b) { return a >= b; }) ==
           ids.end();
}

// Binary search needs sorted ids, so callers assert strictly_ascending first.
bool has(const Ids& ids, std::uint32_t id) { return std::binary_search(ids.begin(), ids.end(), id); }

// Instances spread over a long level, some on exact cell lines, some turned, a few
// huge or far out, as the rooms have them.
std::vector<Shape> level_of_shapes(Rng& rng, int count) {
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i) {
        // Kinds 0 to 2 are snapped, 3 to 5 are plain, 6 to 8 are turned, and 9 is both huge and
        // turned.
        const int kind = static_cast<int>(rng.integer(0, 9));
        double x = rng.real(-3000, 100000), y = rng.real(-2000, 3000);
        if (kind <= 2) {  // snapped to a 32 px layout, often right on a cell line
            x = std::floor(x / 32) * 32;
            y = std::floor(y / 32) * 32;
        }
        const double w = kind == 9 ? rng.real(2000, 60000) : rng.real(1, 300);
        const double h = kind == 9 ? rng.real(2000, 6000) : rng.real(1, 300);
        const double angle = kind >= 6 ? rng.real(0, 360) : 0;
        shapes.push_back(make_shape({0, 0, w, h}, w / 2, h / 2, x, y, 1, 1, angle));
    }
    // This shape takes the last id, so the level holds count + 1 shapes and is not empty even for
    // a count of 0.
    shapes.push_back(make_shape({0, 0, 32, 32}, 0, 0, 1e13, -1e13, 1, 1, 0));  // far out
    return shapes;
}

TEST(CollideGrid, QueriesFindEveryOverlapOnceAndInOrder) {
    Rng rng(1234);
    const std::vector<Shape> shapes = level_of_shapes(rng, 3000);
    SpatialGrid grid;
    // Insert in a shuffled order so ascending output is the grid's doing.
    std::vector<std::uint32_t> order(shapes.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // The shuffle changes just the order of insertion; an id remains the index of its shape. The
    // start at size() - 1 relies on a list that is not empty.
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<std::size_t>(rng.integer(0, static_cast<long long>(i)))]);
    for (std::uint32_t id : order) grid.insert(id, shapes[id].bounds);

    Ids found;
    int true_pairs = 0;
    for (int q = 0; q < 600; ++q) {
        // One query in fifty is very wide, 12 of the 600.
        const double w = q % 50 == 0 ? rng.real(5000, 120000) : rng.real(1, 400);
        const Shape probe = make_shape({0, 0, w, rng.real(1, 400)}, 0, 0, rng.real(-3000, 100000),
                                       rng.real(-2000, 3000), 1, 1, q % 3 == 0 ? rng.real(0, 90) : 0);
        // The grid is given the bounds and not the turn, so it may return shapes that the exact
        // test then rejects.
        grid.query(probe.bounds, found);
        ASSERT_TRUE(strictly_ascending(found)) << "query " << q;
        for (std::uint32_t id = 0; id < shapes.size(); ++id) {
            if (!shapes_overlap(shapes[id], probe)) continue;
            ++true_pairs;
            EXPECT_TRUE(has(found, id)) << "query " << q << " missed " << id;
        }
        // Candidates are near the query, not the whole level.
        for (std::uint32_t id : found)
            EXPECT_LE(box_distance(shapes[id].bounds, probe.bounds), 1e-3) << "query " << q;
    }
    EXPECT_GT(true_pairs, 600);
}

TEST(CollideGrid, PointQueriesFindEveryContainingShape) {
    Rng rng(99);
    const std::vector<Shape> shapes = level_of_shapes(rng, 3000);
    // With 64 px cells, a point snapped to 32 px lies on a cell line or halfway between two.
    SpatialGrid grid(64);
    for (std::uint32_t id = 0; id < shapes.size(); ++id) grid.insert(id, shapes[id].bounds);
    Ids found;
    int hits = 0;
    for (int q = 0; q < 3000; ++q) {
        double x = rng.real(-3000, 100000), y = rng.real(-2000, 3000);
        if (q % 4 == 0) {  // on the layout's lines, where edges and cell borders fall
            x = std::round(x / 32) * 32;
            y = std::round(y / 32) * 32;
        }
        grid.query_point(x, y, found);
        ASSERT_TRUE(strictly_ascending(found));
        for (std::uint32_t id = 0; id < shapes.size(); ++id) {
            if (!shape_contains(shapes[id], x, y)) continue;
            ++hits;
            EXPECT_TRUE(has(found, id)) << x << "," << y << " missed " << id;
        }
    }
    EXPECT_GT(hits, 300);
}

TEST(CollideGrid, BoxSpanningManyCellsComesBackOnce) {
    SpatialGrid grid(32);
    // With 32 px cells this covers 32 columns by 4 rows, 128 cells, yet the id must come back
    // once.
    grid.insert(7, {0, 0, 1000, 100});   // over a hundred cells
    grid.insert(3, {10, 10, 20, 20});
    grid.insert(7, {500, 50, 600, 60});  // the same id again
    Ids found;
    grid.query({-50, -50, 2000, 2000}, found);
    EXPECT_EQ(found, (Ids{3, 7}));
    grid.query({550, 55, 551, 56}, found);
    EXPECT_EQ(found, (Ids{7}));
}

TEST(CollideGrid, NegativeAndFarCoordinates) {
    SpatialGrid grid;
    grid.insert(1, {-100032, -40032, -100000, -40000});
    grid.insert(2, {99968, 5000, 100000, 5032});
    grid.insert(3, {-1, -1, 1, 1});  // across the cells around 0
    Ids found;
    grid.query_point(-100016, -40016, found);
    EXPECT_EQ(found, (Ids{1}));
    grid.query({99990, 5010, 99991, 5011}, found);
    EXPECT_EQ(found, (Ids{2}));
    for (auto [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}}) {
        grid.query_point(x, y, found);
        EXPECT_EQ(found, (Ids{3})) << x << "," << y;
    }
}

TEST(CollideGrid, ClearEmptiesAndTheGridFillsAgain) {
    SpatialGrid grid;
    grid.insert(1, {0, 0, 32, 32});
    grid.clear();
    // The stale 42 shows that a query replaces the vector's contents even when it finds nothing.
    Ids found{42};
    grid.query({0, 0, 32, 32}, found);
    EXPECT_TRUE(found.empty());
    grid.insert(2, {0, 0, 32, 32});
    grid.query({0, 0, 32, 32}, found);
    EXPECT_EQ(found, (Ids{2}));
}

TEST(CollideGrid, BoxesThatAreNotNumbersOrEndless) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SpatialGrid grid;
    grid.insert(1, {nan, 0, 32, 32});        // can overlap nothing: left out
    grid.insert(2, {-inf, -inf, inf, inf});  // overlaps everything: always a candidate
    grid.insert(3, {0, 0, 32, 32});
    Ids found;
    grid.query({10, 10, 11, 11}, found);
    EXPECT_EQ(found, (Ids{2, 3}));
    grid.query_point(1e9, -1e9, found);
    EXPECT_EQ(found, (Ids{2}));
    // A query that is not a number matches nothing, not even the endless box 2.
    grid.query({nan, nan, nan, nan}, found);
    EXPECT_TRUE(found.empty());
    grid.query({-inf, -inf, inf, inf}, found);
    EXPECT_EQ(found, (Ids{2, 3}));
}

TEST(CollideGrid, UnusableCellSizeFallsBackToTheDefault) {
    // NaN needs its own case, because a check such as cell <= 0 is false for it.
    for (double cell : {0.0, -16.0, std::numeric_limits<double>::quiet_NaN()}) {
        SpatialGrid grid(cell);
        grid.insert(5, {100, 100, 132, 132});
        Ids found;
        grid.query_point(110, 110, found);
        EXPECT_EQ(found, (Ids{5})) << cell;
    }
}

}  // namespace
}  // namespace ritmo
