// Built-in motion: the two forms of the speed, friction, gravity and the move itself.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/engine_world.h"

namespace ritmo {
namespace {

constexpr double near = 1e-9;

TEST(MotionValues, SettingTheComponentsKeepsSpeedAndDirection) {
    struct Case { double h, v, speed, direction; };
    for (auto [h, v, speed, direction] : {Case{3, 4, 5, 306.86989764584402}, {3, -4, 5, 53.13010235415598},
                                          {0, -2, 2, 90}, {-1, 0, 1, 180}, {0, 6, 6, 270}, {2, 0, 2, 0}}) {
        PlainInstance i;
        i.hspeed = h;
        i.vspeed = v;
        EXPECT_NEAR(i.speed, speed, near) << h << "," << v;
        EXPECT_NEAR(i.direction, direction, near) << h << "," << v;
    }
}

TEST(MotionValues, SettingSpeedAndDirectionKeepsTheComponents) {
    struct Case { double speed, direction, h, v, direction_after; };
    for (auto [speed, direction, h, v, after] : {
             Case{2, 90, 0, -2, 90}, {2, 180, -2, 0, 180}, {4, 270, 0, 4, 270}, {3, 0, 3, 0, 0},
             {3, -90, 0, 3, 270}, {3, 450, 0, -3, 90}, {std::sqrt(2.0), 45, 1, -1, 45}, {-2, 0, -2, 0, 0},
         }) {
        PlainInstance i;
        i.speed = speed;
        i.direction = direction;
        EXPECT_NEAR(i.hspeed, h, near) << speed << "@" << direction;
        EXPECT_NEAR(i.vspeed, v, near) << speed << "@" << direction;
        EXPECT_NEAR(i.direction, after, near) << speed << "@" << direction;
    }
    // The quarter turns are exact: a straight fall has no sideways drift at all.
    PlainInstance fall;
    fall.speed = 7;
    fall.direction = 270;
    EXPECT_EQ(fall.hspeed, 0.0);
    EXPECT_EQ(fall.vspeed, 7.0);
}

TEST(MotionValues, StandingStillKeepsTheLastDirection) {
    PlainInstance i;
    i.speed = 3;
    i.direction = 90;
    i.vspeed = 0;                   // by the component
    EXPECT_EQ(i.speed, 0.0);
    EXPECT_EQ(i.direction, 90.0);
    i.direction = 200;              // turning on the spot moves nothing
    EXPECT_EQ(i.hspeed, 0.0);
    EXPECT_EQ(i.vspeed, 0.0);
    i.speed = 1;                    // and the next start goes the way it faces
    EXPECT_NEAR(i.hspeed, std::cos(200 * std::numbers::pi / 180), near);
    EXPECT_NEAR(i.vspeed, -std::sin(200 * std::numbers::pi / 180), near);
}

TEST(MotionValues, CompoundAssignmentGoesThroughTheSameRules) {
    PlainInstance i;
    i.hspeed = 3;
    i.vspeed += 4;
    EXPECT_DOUBLE_EQ(i.speed, 5);
    i.speed *= 2;
    EXPECT_NEAR(i.hspeed, 6, near);
    EXPECT_NEAR(i.vspeed, 8, near);
    i.direction -= 360;
    EXPECT_NEAR(i.hspeed, 6, near);
    i.hspeed = i.vspeed;   // one proxy from another reads the value
    EXPECT_NEAR(i.hspeed, 8, near);
}

class MotionStep : public ::testing::Test {
protected:
    MotionStep() {
        ew.kinds.add(1, "THING", no_kind);
        ew.room("R", 10000, 10000);
        w = &ew.start("R");
        inst = w->create_instance(1, 100, 100);
    }
    testing::EngineWorld ew;
    World* w = nullptr;
    Instance* inst = nullptr;
};

TEST_F(MotionStep, ThePositionMovesBySpeedAndRemembersWhereItWas) {
    inst->hspeed = 2;
    inst->vspeed = -1;
    for (int s = 1; s <= 3; ++s) {
        w->step();
        EXPECT_EQ(inst->x, 100 + 2 * s);
        EXPECT_EQ(inst->y, 100 - s);
        EXPECT_EQ(inst->xprevious, 100 + 2 * (s - 1));
        EXPECT_EQ(inst->yprevious, 100 - (s - 1));
    }
    EXPECT_EQ(inst->xstart, 100);
}

TEST_F(MotionStep, FrictionSlowsTowardsZeroAndStopsThere) {
    inst->speed = 2.5;
    inst->direction = 180;
    inst->friction = 1;
    const double expected_x[] = {98.5, 98, 98, 98};
    for (double x : expected_x) {
        w->step();
        EXPECT_DOUBLE_EQ(inst->x, x);
    }
    EXPECT_EQ(inst->speed, 0.0);
    EXPECT_EQ(inst->direction, 180.0);
}

TEST_F(MotionStep, GravityIsAddedBeforeTheMoveInItsDirection) {
    struct Case { double direction, dx, dy; };
    for (auto [direction, dx, dy] : {Case{270, 0, 1}, {90, 0, -1}, {0, 1, 0}, {180, -1, 0}}) {
        inst->x = inst->y = 100;
        inst->speed = 0;
        inst->gravity = 0.5;
        inst->gravity_direction = direction;
        // Speeds after each step: 0.5, 1, 1.5; the positions take each at once.
        w->step();
        w->step();
        w->step();
        EXPECT_NEAR(inst->x, 100 + dx * 3, near) << direction;
        EXPECT_NEAR(inst->y, 100 + dy * 3, near) << direction;
        EXPECT_NEAR(inst->speed, 1.5, near) << direction;
    }
}

TEST_F(MotionStep, FrictionActsBeforeGravity) {
    inst->gravity = 1;
    inst->friction = 0.25;
    w->step();   // 0 - friction stays 0, then gravity: 1
    EXPECT_DOUBLE_EQ(inst->vspeed, 1);
    w->step();   // 1 - 0.25 + 1
    EXPECT_DOUBLE_EQ(inst->vspeed, 1.75);
    EXPECT_DOUBLE_EQ(inst->y, 102.75);
}

}  // namespace
}  // namespace ritmo
