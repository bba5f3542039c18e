/*
 * Checks how a mask rectangle, origin, place, scale and angle become a Shape, and how shapes and
 * boxes answer overlap and point questions. Tables of hand-worked placements pin the edge rules,
 * where touching is not overlapping. Seeded random tests then compare the results with answers
 * reached another way: the area left after clipping one rectangle by the other, and points carried
 * back into sprite pixels. Cases too close to an edge for rounding to decide are skipped there,
 * and counts at the end make sure that enough cases of each kind were really tried.
 */
#include "engine/collide/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/rng.h"

namespace ritmo {
namespace {

// About 22.63, the distance from the centre to a corner, so a diamond's bounds reach this far on
// each side.
const double half_diagonal_16 = 16 * std::sqrt(2.0);  // a 32x32 square turned 45 degrees

// The tables fill this by position, so {32, 32, 0, 0, -1, 1} is a size, a place and then the two
// scales, with the angle seventh. Reordering the fields would change the meaning of the rows while
// they still compile.
struct Placed {
    double w, h;
    double x, y;
    double xscale = 1, yscale = 1, angle = 0;
    double xorigin = 0, yorigin = 0;
};

Shape shape_of(const Placed& p) {
    return make_shape(MaskRect{0, 0, p.w, p.h}, p.xorigin, p.yorigin, p.x, p.y, p.xscale,
                      p.yscale, p.angle);
}

// A 32x32 square centred on (x, y) and turned by `angle`.
Placed centred_square(double x, double y, double angle) {
    return Placed{32, 32, x, y, 1, 1, angle, 16, 16};
}

TEST(CollideOverlap, TableOfPlacements) {
    struct Case {
        const char* what;
        Placed a, b;
        bool overlap;
    };
    // A diamond's slanted edges lie 16 from its centre, so two with parallel edges touch when
    // their centres are 32 apart. Moving by 22.63 on both axes gives 22.63 * 1.414 = 32. The rows
    // with 23 and 22 give 32.5 and 31.1, just apart and just crossing.
    const double d_touch = half_diagonal_16;
    // For the quarter turns, y grows downward and 90 degrees swings the width up, so the 64 by 16
    // mask placed at (100, 100) covers x 100 to 116 and y 36 to 100. The probe at (110, 40) is
    // within that; the one at (130, 104) lies in the unturned extent alone.
    const Case cases[] = {
        {"same square", {32, 32, 0, 0}, {32, 32, 0, 0}, true},
        {"body standing exactly on a floor", {32, 32, 0, 0}, {32, 32, 0, 32}, false},
        {"the same body one pixel lower", {32, 32, 0, 1}, {32, 32, 0, 32}, true},
        {"side by side, edges touching", {32, 32, 0, 0}, {32, 32, 32, 0}, false},
        {"corners touching", {32, 32, 0, 0}, {32, 32, 32, 32}, false},
        {"one inside the other", {4, 4, 10, 10}, {32, 32, 0, 0}, true},
        {"the other inside the one", {32, 32, 0, 0}, {4, 4, 10, 10}, true},
        {"far apart", {32, 32, 0, 0}, {32, 32, 500, -500}, false},
        {"negative coordinates, overlapping", {32, 32, -90000, -40}, {32, 32, -89970, -20}, true},
        {"large coordinates, touching", {32, 32, 99968, 0}, {32, 32, 100000, 0}, false},
        // The diamond's edge in the lower-right quadrant is x + y = 22.63.
        {"45 degrees, near miss inside the bounds", centred_square(0, 0, 45), {23, 23, 17, 17},
         false},
        {"45 degrees, corner hit", centred_square(0, 0, 45), {30, 30, 10, 10}, true},
        {"two diamonds, parallel edges apart", centred_square(0, 0, 45),
         centred_square(23, 23, 45), false},
        {"two diamonds, parallel edges touching", centred_square(0, 0, 45),
         centred_square(d_touch, d_touch, 45), false},
        {"two diamonds, parallel edges crossing", centred_square(0, 0, 45),
         centred_square(22, 22, 45), true},
        // Their bounds overlap from x = 20.1 to 22.6; the shapes first meet at about 41.2.
        {"45 against 30 degrees, near miss", centred_square(0, 0, 45), centred_square(42, 0, 30),
         false},
        {"45 against 30 degrees, hit", centred_square(0, 0, 45), centred_square(40.5, 0, 30),
         true},
        {"quarter turn covers its swapped extent", {64, 16, 100, 100, 1, 1, 90}, {4, 4, 110, 40},
         true},
        {"quarter turn leaves its old extent", {64, 16, 100, 100, 1, 1, 90}, {4, 4, 130, 104},
         false},
        {"mirrored reaches left of its origin", {32, 32, 0, 0, -1, 1}, {5, 5, -10, 10}, true},
        {"mirrored touches the square on its right", {32, 32, 0, 0, -1, 1}, {32, 32, 0, 0}, false},
        {"mirrored both ways", {32, 32, 0, 0, -1, -1}, {5, 5, -10, -10}, true},
        {"x scale 0 overlaps nothing", {32, 32, 0, 0, 0, 1}, {32, 32, 0, 0}, false},
        {"y scale 0 overlaps nothing, not even itself", {32, 32, 0, 0, 1, 0},
         {32, 32, 0, 0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        const Shape a = shape_of(c.a), b = shape_of(c.b);
        EXPECT_EQ(shapes_overlap(a, b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, so each row is asked both ways.
        EXPECT_EQ(shapes_overlap(b, a), c.overlap) << c.what << " (other way round)";
    }
}

TEST(CollideOverlap, FloorProbeAgreesAfterSumsOfDecimalSteps) {
    // A body that fell in steps of 0.1 to rest on the floor sits a rounding error away
    // from it; it still stands on the floor rather than in it.
    double y = 0;
    for (int i = 0; i < 320; ++i) y += 0.1;  // 31.99999999999985 or so, not 32
    const Shape body = shape_of({32, 32, 0, y - 32});
    const Shape floor = shape_of({320, 32, -100, 32});
    // The body's bottom edge is at y, which differs from 32 by no more than the rounding of 320
    // additions. The next check lowers it by a whole pixel, which must count as an overlap.
    EXPECT_FALSE(shapes_overlap(body, floor));
    EXPECT_TRUE(shapes_overlap(shape_of({32, 32, 0, y - 31}), floor));
}

TEST(CollideBoxes, SameEdgeRuleAsShapes) {
    struct Case {
        // A Box is written as left, top, right, bottom, unlike Placed, which starts with width and
        // height.
        Box a, b;
        bool overlap;
    };
    // The row without width would pass four plain edge comparisons, since 0 < 16 and 16 < 32 hold
    // across and 0 < 32 holds down, so an empty box has to be ruled out separately. Comparisons
    // with a NaN edge are false, which fits the last row.
    const Case cases[] = {
        {{0, 0, 32, 32}, {0, 32, 32, 64}, false},
        {{0, 1, 32, 33}, {0, 32, 32, 64}, true},
        {{0, 0, 32, 32}, {32, 0, 64, 32}, false},
        {{0, 0, 32, 32}, {8, 8, 9, 9}, true},
        {{0, 0, 32, 32}, {16, 0, 16, 32}, false},  // no width, no interior
        {{0, 0, 32, 32}, {-50, -50, 100, 100}, true},
        {{0, 0, 32, 32}, {std::nan(""), 0, 100, 100}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box_overlaps(c.a, c.b), c.overlap)
            << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
        EXPECT_EQ(box_overlaps(c.b, c.a), c.overlap);
    }
}

TEST(CollideContains, TableOfPoints) {
    struct Case {
        const char* what;
        Placed shape;
        double px, py;
        bool inside;
    };
    // The left and top edges belong to the shape and the right and bottom ones do not, so a point
    // on the line between two adjoining squares is in just one of them. The rule applies after
    // mirroring: at x scale -1 the square covers -32 to 0, with -32 inside and 0 outside. For the
    // diamond, 11 + 11 = 22 is within the edge at 22.63 and 12 + 12 = 24 is past it.
    const Case cases[] = {
        {"top-left corner is inside", {32, 32, 0, 0}, 0, 0, true},
        {"centre", {32, 32, 0, 0}, 16, 16, true},
        {"just short of the far corner", {32, 32, 0, 0}, 31.9, 31.9, true},
        {"right edge is outside", {32, 32, 0, 0}, 32, 10, false},
        {"bottom edge is outside", {32, 32, 0, 0}, 10, 32, false},
        {"left of the left edge", {32, 32, 0, 0}, -0.1, 10, false},
        {"diamond centre", centred_square(0, 0, 45), 0, 0, true},
        {"diamond, near its right tip", centred_square(0, 0, 45), 22, 0, true},
        {"diamond, inside its bounds but past the edge", centred_square(0, 0, 45), 12, 12, false},
        {"diamond, just inside the edge", centred_square(0, 0, 45), 11, 11, true},
        {"quarter turn, inside the swapped extent", {64, 16, 100, 100, 1, 1, 90}, 108, 50, true},
        {"quarter turn, outside the swapped extent", {64, 16, 100, 100, 1, 1, 90}, 130, 105, false},
        {"mirrored: the new left edge is inside", {32, 32, 0, 0, -1, 1}, -32, 5, true},
        {"mirrored: the origin is now the right edge", {32, 32, 0, 0, -1, 1}, 0, 5, false},
        {"scaled up", {32, 32, 0, 0, 3, 3}, 90, 90, true},
        {"scale 0 contains no point", {32, 32, 0, 0, 0, 0}, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape_contains(shape_of(c.shape), c.px, c.py), c.inside) << c.what;
}

TEST(CollideMakeShape, BoundsOfPlacedAndTurnedRectangles) {
    struct Case {
        const char* what;
        MaskRect mask;
        double xorigin, yorigin, x, y, xscale, yscale, angle;
        Box bounds;
        bool axis_aligned;
    };
    const double h = half_diagonal_16;
    const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
    // A corner is taken relative to the origin, scaled, turned and then moved to the place. In the
    // partial mask row the left edge is 100 + (4 - 16) = 88. The mirrored row turned by 90 fixes
    // the order: scaling first sends the corner (64, 0) to (-64, 0), and the turn brings it to (0,
    // 64), below the place. The row a hair off 90 needs the angle snapped, as the unsnapped turn
    // would shift a 64 px side by about 1e-6, far beyond the 1e-9 allowed below.
    const Case cases[] = {
        {"plain", {0, 0, 32, 32}, 0, 0, 10, 20, 1, 1, 0, {10, 20, 42, 52}, true},
        {"origin and partial mask", {4, 2, 28, 30}, 16, 16, 100, 100, 1, 1, 0, {88, 86, 112, 114},
         true},
        {"45 about the centre", {0, 0, 32, 32}, 16, 16, 100, 100, 1, 1, 45,
         {100 - h, 100 - h, 100 + h, 100 + h}, false},
        {"90 swings the width upward", {0, 0, 64, 16}, 0, 0, 0, 0, 1, 1, 90, {0, -64, 16, 0}, true},
        {"180", {0, 0, 64, 16}, 0, 0, 0, 0, 1, 1, 180, {-64, -16, 0, 0}, true},
        {"-90 is 270", {0, 0, 64, 16}, 0, 0, 0, 0, 1, 1, -90, {-16, 0, 0, 64}, true},
        {"450 is 90", {0, 0, 64, 16}, 0, 0, 0, 0, 1, 1, 450, {0, -64, 16, 0}, true},
        {"a hair off 90 counts as 90", {0, 0, 64, 16}, 0, 0, 0, 0, 1, 1, 90.000001,
         {0, -64, 16, 0}, true},
        {"30 degrees", {0, 0, 20, 10}, 0, 0, 0, 0, 1, 1, 30,
         {0, -20 * s30, 20 * c30 + 10 * s30, 10 * c30}, false},
        {"scaled 2 by -0.5", {0, 0, 32, 32}, 16, 16, 0, 0, 2, -0.5, 0, {-32, -8, 32, 8}, true},
        {"mirrored and turned 90", {0, 0, 64, 16}, 0, 0, 0, 0, -1, 1, 90, {0, 0, 16, 64}, true},
    };
    for (const Case& c : cases) {
        const Shape s = make_shape(c.mask, c.xorigin, c.yorigin, c.x, c.y, c.xscale, c.yscale,
                                   c.angle);
        ASSERT_FALSE(s.empty) << c.what;
        EXPECT_EQ(s.axis_aligned, c.axis_aligned) << c.what;
        EXPECT_NEAR(s.bounds.left, c.bounds.left, 1e-9) << c.what;
        EXPECT_NEAR(s.bounds.top, c.bounds.top, 1e-9) << c.what;
        EXPECT_NEAR(s.bounds.right, c.bounds.right, 1e-9) << c.what;
        EXPECT_NEAR(s.bounds.bottom, c.bounds.bottom, 1e-9) << c.what;
    }
}

TEST(CollideMakeShape, QuarterTurnsGiveExactCorners) {
    // Quarter turns are on the axis-aligned path, so their bounds must not carry the
    // rounding of sin and cos: a floor turned 180 still ends exactly on its grid.
    const Shape s = make_shape({0, 0, 32, 32}, 16, 16, 48, 48, 1, 1, 180);
    // These compare exactly, without a tolerance: 48 - 16 = 32 and 48 + 16 = 64. The sine of pi in
    // doubles is not quite 0, so corners worked out through it could miss.
    EXPECT_EQ(s.bounds.left, 32.0);
    EXPECT_EQ(s.bounds.top, 32.0);
    EXPECT_EQ(s.bounds.right, 64.0);
    EXPECT_EQ(s.bounds.bottom, 64.0);
}

TEST(CollideMakeShape, NoShapeCases) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        MaskRect mask;
        double x, xscale, yscale, angle;
    };
    const Case cases[] = {
        {"x scale 0", {0, 0, 32, 32}, 0, 0, 1, 0},
        {"y scale 0", {0, 0, 32, 32}, 0, 1, 0, 30},
        {"empty mask", {0, 0, 0, 0}, 0, 1, 1, 0},
        {"inverted mask", {32, 32, 0, 0}, 0, 1, 1, 0},
        {"x not a number", {0, 0, 32, 32}, nan, 1, 1, 0},
        {"infinite scale", {0, 0, 32, 32}, 0, inf, 1, 0},
        {"angle not a number", {0, 0, 32, 32}, 0, 1, 1, nan},
    };
    // This covers -500 to 500 on both axes, so a 32 px shape placed at 0 would overlap it if it
    // were not empty. The point (0, 0) asked below would likewise be such a shape's top-left
    // corner.
    const Shape big = make_shape({0, 0, 1000, 1000}, 500, 500, 0, 0, 1, 1, 0);
    for (const Case& c : cases) {
        const Shape s = make_shape(c.mask, 0, 0, c.x, 0, c.xscale, c.yscale, c.angle);
        EXPECT_TRUE(s.empty) << c.what;
        EXPECT_FALSE(shapes_overlap(s, big)) << c.what;
        EXPECT_FALSE(shape_contains(s, 0, 0)) << c.what;
    }
}

// What a frame tells without its turn worked out: it is empty just when the shape is, and
// no corner of the shape, placed anywhere at any angle, lies further from the place along
// either axis than its reach (and the little that rounding adds).
TEST(CollideMakeShape, AFramesExtentHoldsEveryTurnOfItsShape) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Rng rng(5);
    int shaped = 0;
    for (int n = 0; n < 3000; ++n) {
        // The four edges are drawn independently, so about a quarter of the masks have left <
        // right and top < bottom. Zero scales and NaN angles then reduce the share of real shapes
        // further.
        const MaskRect mask{rng.real(-8, 40), rng.real(-8, 40), rng.real(-8, 40), rng.real(-8, 40)};
        const double xorigin = rng.real(-20, 60), yorigin = rng.real(-20, 60);
        const double xscale = rng.pick({0.0, 1.0, -2.5, rng.real(-3, 3)}), yscale = rng.pick({1.0, 0.5, rng.real(-3, 3)});
        const double angle = rng.pick({0.0, 90.0, 45.0, -180.0, rng.real(-720, 720), nan});
        const double x = rng.real(-1e5, 1e5), y = rng.real(-1e4, 1e4);
        const Shape s = make_shape(mask, xorigin, yorigin, x, y, xscale, yscale, angle);
        const FrameExtent e = frame_extent(mask, xorigin, yorigin, xscale, yscale, angle);
        // Both functions must agree on emptiness before the reach is looked at, since an empty
        // shape has no corners worth checking.
        ASSERT_EQ(e.empty, s.empty) << n;
        if (s.empty) continue;
        ++shaped;
        // Rounding error grows with the size of the coordinates, so the tolerance does too: with x
        // near 1e5 it is about 1e-4.
        const double slack = 1e-9 * (1 + std::fabs(x) + std::fabs(y) + e.reach);
        for (const auto& c : s.corner) {
            EXPECT_LE(std::fabs(c[0] - x), e.reach + slack) << n;
            EXPECT_LE(std::fabs(c[1] - y), e.reach + slack) << n;
        }
    }
    EXPECT_GT(shaped, 300);   // about one draw in six makes a shape
}

// An independent answer for the turned cases: clip one rectangle by the other and look
// at the area that is left.
using Poly = std::vector<std::array<double, 2>>;

// Keeps the part of a convex polygon on the non-negative side of the line from a to b. It walks
// the edges, keeping corners on that side and adding a point where an edge crosses the line. An
// empty polygon stays empty.
Poly clip(const Poly& subject, const std::array<double, 2>& a, const std::array<double, 2>& b) {
    auto side = [&](const std::array<double, 2>& p) {
        // The sign of this cross product tells the side. For a = (0, 0) and b = (10, 0), the point
        // (5, 3) gives 30 and is kept, while (5, -3) gives -30 and is dropped.
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    };
    Poly out;
    for (std::size_t i = 0; i < subject.size(); ++i) {
        const auto& p = subject[i];
        const auto& q = subject[(i + 1) % subject.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
            // One of sp and sq is negative and the other is not, so the divisor cannot be 0. With
            // sp = 30 and sq = -10 the crossing is at t = 0.75 of the way from p to q.
            const double t = sp / (sp - sq);
            out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
        }
    }
    return out;
}

double area(const Poly& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        // Sums the cross products of neighbouring corners, which gives twice the signed area. A 2
        // by 3 rectangle sums to 12, so its area is 6. One or two points sum to 0.
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return std::fabs(twice) / 2;
}

double intersection_area(const Shape& a, const Shape& b) {
    const Poly clipper(b.corner, b.corner + 4);
    // The clip keeps the positive side, which is the inside of b just when this sum is positive.
    // For the opposite direction the ends of each edge are swapped below; without that, the clip
    // would keep the outside.
    double twice = 0;  // signed: tells which way round b's corners go
    for (int i = 0; i < 4; ++i)
        twice += clipper[i][0] * clipper[(i + 1) % 4][1] - clipper[(i + 1) % 4][0] * clipper[i][1];
    Poly poly(a.corner, a.corner + 4);
    for (int i = 0; i < 4 && !poly.empty(); ++i) {
        const auto& p = clipper[i];
        const auto& q = clipper[(i + 1) % 4];
        poly = twice > 0 ? clip(poly, p, q) : clip(poly, q, p);
    }
    // Fewer than three points enclose nothing, as when the rectangles are apart.
    return poly.size() < 3 ? 0 : area(poly);
}

TEST(CollideOverlap, TurnedRectanglesAgreeWithClippedArea) {
    Rng rng(20240611);
    int hits = 0, misses = 0;
    for (int i = 0; i < 4000; ++i) {
        auto random_shape = [&] {
            return make_shape({0, 0, rng.real(2, 80), rng.real(2, 80)}, rng.real(0, 40),
                              rng.real(0, 40), rng.real(0, 120), rng.real(0, 120),
                              rng.pick({1.0, -1.0, 0.5, 2.0}), rng.pick({1.0, -1.0, 1.5}),
                              rng.real(-360, 360));
        };
        const Shape a = random_shape(), b = random_shape();
        const double shared = intersection_area(a, b);
        // Slivers are skipped because rounding could decide them either way. A shared area of
        // exactly 0 still goes on as a miss.
        if (shared > 0 && shared < 1e-3) continue;  // too close to touching to call
        const bool expected = shared > 0;
        EXPECT_EQ(shapes_overlap(a, b), expected) << "pair " << i << ", shared area " << shared;
        (expected ? hits : misses)++;
    }
    // The placements should exercise both answers, not just one.
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

TEST(CollideContains, TurnedShapeAgreesWithTheMaskInSpritePixels) {
    // Take each point back into sprite pixels by undoing the turn and the scale, and
    // ask the mask directly.
    const MaskRect mask{3, 2, 50, 20};
    const double xorigin = 10, yorigin = 5, x = 200, y = 200, xscale = -1.5, yscale = 1.25;
    const double angle = 33, c = std::cos(angle * std::numbers::pi / 180), sn = std::sin(angle * std::numbers::pi / 180);
    const Shape s = make_shape(mask, xorigin, yorigin, x, y, xscale, yscale, angle);
    Rng rng(7);
    int inside = 0, outside = 0;
    for (int i = 0; i < 8000; ++i) {
        const double px = rng.real(130, 270), py = rng.real(130, 270);
        const double wx = px - x, wy = py - y;
        // Undoes the placement in reverse order: the move, the turn, the scale and last the
        // origin. The place itself, (200, 200), comes back as (10, 5), the origin in the sprite.
        const double lx = (wx * c - wy * sn) / xscale + xorigin;
        const double ly = (wx * sn + wy * c) / yscale + yorigin;
        // The distance to the nearest edge line in sprite pixels. Skipping points close to one
        // keeps rounding out of the comparison, and also the question of which edges belong to the
        // shape.
        const double margin = std::min({std::fabs(lx - mask.left), std::fabs(lx - mask.right),
                                        std::fabs(ly - mask.top), std::fabs(ly - mask.bottom)});
        if (margin < 1e-3) continue;
        const bool expected = lx > mask.left && lx < mask.right && ly > mask.top && ly < mask.bottom;
        EXPECT_EQ(shape_contains(s, px, py), expected) << px << "," << py;
        (expected ? inside : outside)++;
    }
    // The placed mask measures 70.5 by 22.5 px, about 8 percent of the 140 px square sampled, so
    // roughly 650 of the 8000 points should fall inside.
    EXPECT_GT(inside, 300);
    EXPECT_GT(outside, 300);
}

}  // namespace
}  // namespace ritmo
