/*
 * Pins the angle and distance helpers to one convention: degrees run anticlockwise from the
 * positive x axis while y grows downward, so 90 points up with a negative y. Each test walks a
 * table of cases through pure functions, with no state or order between them. Results on the axes
 * are mostly compared exactly, because a rounding residue there would make a straight move drift.
 * Other angles are given a small tolerance.
 */
#include "engine/base/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/collide/shape.h"

namespace ritmo {
namespace {

TEST(CollideGeometry, LengthdirAtKeyAngles) {
    struct Case {
        double dir, x, y;
    };
    const double r = 10 / std::sqrt(2.0);
    // Angles outside one turn are accepted as they are: 450 acts as 90 and -90 as 270. At 45 both
    // components are 10 / sqrt(2), about 7.07, with y negative because the move goes up.
    for (auto [dir, x, y] : {Case{0, 10, 0}, {90, 0, -10}, {180, -10, 0}, {270, 0, 10}, {360, 10, 0},
                             {-90, 0, 10}, {450, 0, -10}, {45, r, -r}, {225, -r, r}}) {
        EXPECT_NEAR(lengthdir_x(10, dir), x, 1e-12) << dir;
        EXPECT_NEAR(lengthdir_y(10, dir), y, 1e-12) << dir;
    }
    // Straight moves stay exactly on their axis, so a body moved up keeps its x.
    EXPECT_EQ(lengthdir_x(10, 90), 0.0);
    EXPECT_EQ(lengthdir_y(10, 180), 0.0);
    EXPECT_EQ(lengthdir_x(7, 270), 0.0);
    EXPECT_EQ(lengthdir_y(7, -360), 0.0);
}

TEST(CollideGeometry, SinAndCosInDegrees) {
    struct Case {
        double deg, sin, cos;
    };
    // Plain radian conversion would leave about 1.2e-16 for the sine of 180, which fails an exact
    // comparison with 0. The sign of a zero result does not matter here, since -0.0 equals 0.0.
    for (auto [deg, s, c] : {Case{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0},
                             {720, 0, 1}, {-540, 0, -1}}) {
        EXPECT_EQ(dsin(deg), s) << deg;
        EXPECT_EQ(dcos(deg), c) << deg;
    }
    EXPECT_NEAR(dsin(30), 0.5, 1e-15);
    EXPECT_NEAR(dcos(60), 0.5, 1e-15);
    EXPECT_NEAR(dsin(-30), -0.5, 1e-15);
    EXPECT_DOUBLE_EQ(degtorad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(radtodeg(std::numbers::pi / 2), 90);
}

TEST(CollideGeometry, PointDirectionWithScreenYDown) {
    struct Case {
        double x2, y2, dir;
    };
    // Two equal points have no direction, and the last row settles that case as 0.
    for (auto [x2, y2, dir] : {Case{5, 0, 0}, {0, -5, 90}, {-5, 0, 180}, {0, 5, 270}, {3, -3, 45},
                               {-3, -3, 135}, {-3, 3, 225}, {3, 3, 315}, {0, 0, 0}}) {
        const double got = point_direction(0, 0, x2, y2);
        EXPECT_NEAR(got, dir, 1e-12) << x2 << "," << y2;
        EXPECT_GE(got, 0.0);
        EXPECT_LT(got, 360.0);
    }
    EXPECT_EQ(point_direction(10, 10, 10, -1e6), 90.0);
    // Just below the positive x axis wraps to just under 360; a hair below, where the
    // sum rounds to 360 itself, reads as 0.
    const double below = point_direction(0, 0, 1e6, 1);
    EXPECT_LT(below, 360.0);
    EXPECT_GT(below, 359.9);
    EXPECT_EQ(point_direction(0, 0, 1e6, 1e-12), 0.0);
}

TEST(CollideGeometry, Distances) {
    EXPECT_DOUBLE_EQ(point_distance(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(point_distance(-100000, 0, 0, 0), 100000);
    struct Case {
        Box a, b;
        double gap;
    };
    // Boxes are left, top, right, bottom. The gap is the straight distance between nearest points:
    // from 32, 32 to 35, 36 it is 3 across and 4 down, so 5. An axis on which the boxes overlap
    // adds nothing, and touching counts as 0.
    for (auto [a, b, gap] : {Case{{0, 0, 32, 32}, {16, 16, 48, 48}, 0},  // overlapping
                             {{0, 0, 32, 32}, {32, 0, 64, 32}, 0},      // touching side
                             {{0, 0, 32, 32}, {32, 32, 64, 64}, 0},     // touching corner
                             {{0, 0, 32, 32}, {37, 10, 40, 20}, 5},     // gap to the right
                             {{0, 0, 32, 32}, {0, -12, 32, -2}, 2},     // gap above
                             {{0, 0, 32, 32}, {35, 36, 40, 40}, 5},     // 3-4-5 past the corner
                             {{0, 0, 10, 10}, {-6, -5, -3, -4}, 5}}) {  // 3-4-5 up and to the left
        EXPECT_DOUBLE_EQ(box_distance(a, b), gap) << b.left << "," << b.top;
        EXPECT_DOUBLE_EQ(box_distance(b, a), gap);
    }
}

TEST(CollideGeometry, AngleDifferenceStaysInAHalfTurnEachWay) {
    struct Case {
        double a, b, diff;
    };
    // The result is a minus b brought above -180 and up to 180 inclusive: 10 - 350 is -340, which
    // becomes 20, and -1000 becomes 80 after three turns. Exactly half a turn reads as +180
    // whichever way round the arguments are, so swapping them does not always flip the sign.
    for (auto [a, b, diff] : {Case{10, 350, 20}, {350, 10, -20}, {180, 0, 180}, {0, 180, 180},
                              {-90, 90, 180}, {270, 0, -90}, {720, 0, 0}, {45, 45, 0},
                              {-1000, 0, 80}, {181, 0, -179}}) {
        EXPECT_DOUBLE_EQ(angle_difference(a, b), diff) << a << " from " << b;
    }
}

}  // namespace
}  // namespace ritmo
