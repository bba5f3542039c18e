// The quarter-turn snaps of a landing: the bodies' own and the collision parent's for
// blocks and for floor pieces; windows open at both ends.
#include <gtest/gtest.h>

#include "game/contacts/landing.h"

namespace ritmo {
namespace {

struct Case {
    double before, gravity, after;
};

TEST(LandingSnap, BlockRuleByGravity) {
    const Case cases[] = {
        {-30, 1, 0},     {-100, 1, -90},  {-250, 1, -270}, {80, 1, -280},   {-280, 1, -270},
        {-170, 1, -180}, {-330, 1, -690},   // no window reaches below -315: it loses a turn
        {80, -1, 90},    {400, -1, 40},   {40, -1, 0},     {-100, -1, -100}, {45.5, -1, 0},
        {200, -1, 180},  {250, -1, 270},
        {-100, 0, -100}, {80, 2, 80},        // no gravity of the two: the angle stays
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(block_landing_snap(c.before, c.gravity), c.after) << c.before << " at " << c.gravity;
}

TEST(LandingSnap, TheBodiesOwnTakesTheLowEndToZero) {
    const Case cases[] = {
        {0, 1, 0}, {100, 1, -260}, {300, 1, -60}, {-330, 1, 0}, {-100, 1, -90}, {-30, 1, 0},
        {-100, -1, -100}, {100, -1, 90}, {330, -1, -30},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(body_landing_snap(c.before, c.gravity), c.after) << c.before << " at " << c.gravity;
}

TEST(LandingSnap, AnAngleOnABoundMatchesNoWindow) {
    // Normal gravity: every bound falls to the last line and loses a turn.
    for (double bound : {-315.0, -226.0, -225.0, -136.0, -135.0, -46.0, -45.0, 46.0})
        EXPECT_DOUBLE_EQ(body_landing_snap(bound, 1), bound - 360) << bound;
    EXPECT_DOUBLE_EQ(body_landing_snap(-316, 1), -676) << "below -316, not at it";
    // Reversed: 45 is inside the first window, 315 inside the last band, 316 above it.
    const Case reversed[] = {{45, -1, 0}, {46, -1, 90}, {136, -1, 180}, {226, -1, 270}, {315, -1, 270},
                             {316, -1, -44}, {-45, -1, -45}};
    for (const Case& c : reversed) EXPECT_DOUBLE_EQ(body_landing_snap(c.before, c.gravity), c.after) << c.before;
}

TEST(LandingSnap, FloorPieceRuleWrapsThenTakesTheNormalList) {
    EXPECT_DOUBLE_EQ(floor_piece_landing_snap(80), -280) << "the normal list, whatever the gravity";
    EXPECT_DOUBLE_EQ(floor_piece_landing_snap(500), 0) << "past a whole turn: 0, then the band round 0";
    EXPECT_DOUBLE_EQ(floor_piece_landing_snap(-400), 0);
    EXPECT_DOUBLE_EQ(floor_piece_landing_snap(360), 0) << "not past a turn, but it loses one";
    EXPECT_DOUBLE_EQ(floor_piece_landing_snap(-330), -690);
}

}  // namespace
}  // namespace ritmo
