// The motion's arithmetic on its own: the two forms, friction, gravity, the step and the
// move into contact, over plain numbers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/angles.h"
#include "engine/base/portable_math.h"
#include "engine/motion/contact.h"
#include "engine/motion/motion.h"

namespace ritmo {
namespace {

constexpr double near = 1e-9;

struct Motion {
    double hspeed = 0, vspeed = 0, speed = 0, direction = 0;
    MotionRefs refs() { return {hspeed, vspeed, speed, direction}; }
};

TEST(MotionForms, EachWriteWorksTheOtherFormOut) {
    struct Case {
        Motion before;
        MotionForm form;
        double value;
        Motion after;
    };
    const double diagonal = std::sqrt(2.0);
    for (auto [before, form, value, after] : {
             // hspeed and vspeed: the other component stays, speed and direction follow.
             Case{{0, 4, 4, 270}, MotionForm::hspeed, 3, {3, 4, 5, 306.86989764584402}},
             {{3, 0, 3, 0}, MotionForm::vspeed, -4, {3, -4, 5, 53.13010235415598}},
             {{0, 0, 0, 0}, MotionForm::hspeed, -1, {-1, 0, 1, 180}},
             // Stopped by a component: the direction it had stays.
             {{0, -3, 3, 90}, MotionForm::vspeed, 0, {0, 0, 0, 90}},
             // speed and direction: the components follow, exact at the quarter turns.
             {{0, 0, 0, 270}, MotionForm::speed, 7, {0, 7, 7, 270}},
             {{2, 0, 2, 0}, MotionForm::direction, 90, {0, -2, 2, 90}},
             {{0, 0, diagonal, 0}, MotionForm::direction, 45, {1, -1, diagonal, 45}},
             {{2, 0, 2, 0}, MotionForm::speed, -2, {-2, 0, -2, 0}},
             // A direction is wrapped into [0, 360) on both sides.
             {{3, 0, 3, 0}, MotionForm::direction, -90, {0, 3, 3, 270}},
             {{3, 0, 3, 0}, MotionForm::direction, 450, {0, -3, 3, 90}},
             {{3, 0, 3, 0}, MotionForm::direction, -720, {3, 0, 3, 0}},
             {{0, 0, 1, 0}, MotionForm::direction, 1080 + 180, {-1, 0, 1, 180}},
         }) {
        Motion m = before;
        set_motion_form(m.refs(), form, value);
        const std::string what = "form " + std::to_string(static_cast<int>(form)) + " = " + std::to_string(value);
        EXPECT_NEAR(m.hspeed, after.hspeed, near) << what;
        EXPECT_NEAR(m.vspeed, after.vspeed, near) << what;
        EXPECT_NEAR(m.speed, after.speed, near) << what;
        EXPECT_NEAR(m.direction, after.direction, near) << what;
    }
}

TEST(MotionForms, FrictionStopsAtZeroAndNeverTurnsTheMotionRound) {
    struct Case { double speed, friction, after; bool written; };
    for (auto [speed, friction, after, written] : {
             Case{2.5, 1, 1.5, true}, {0.5, 1, 0, true}, {-3, 1, -2, true}, {-0.5, 1, 0, true},
             {0, 1, 0, false}, {2, 0, 2, false},
         }) {
        Motion m;
        set_motion_form(m.refs(), MotionForm::direction, 180);
        set_motion_form(m.refs(), MotionForm::speed, speed);
        EXPECT_EQ(apply_friction(m.refs(), friction), written) << speed << " - " << friction;
        EXPECT_DOUBLE_EQ(m.speed, after) << speed << " - " << friction;
        EXPECT_EQ(m.direction, 180.0) << "stopping keeps the way it faced";
        EXPECT_DOUBLE_EQ(m.hspeed, -after) << speed << " - " << friction;
    }
}

TEST(MotionForms, GravityAddsInItsDirectionAndExactlySoOnTheAxes) {
    struct Case { double direction, dh, dv; };
    for (auto [direction, dh, dv] : {Case{270, 0, 0.5}, {90, 0, -0.5}, {0, 0.5, 0}, {180, -0.5, 0}}) {
        Motion m;
        set_motion_form(m.refs(), MotionForm::hspeed, 2);
        set_motion_form(m.refs(), MotionForm::vspeed, -3);
        apply_gravity(m.refs(), 0.5, direction);
        EXPECT_EQ(m.hspeed, 2 + dh) << direction;
        EXPECT_EQ(m.vspeed, -3 + dv) << direction;
        EXPECT_DOUBLE_EQ(m.speed, std::hypot(m.hspeed, m.vspeed)) << direction;
    }
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

void expect_same_bits(const Motion& got, const Motion& want, const std::string& what) {
    EXPECT_EQ(bits(got.hspeed), bits(want.hspeed)) << what;
    EXPECT_EQ(bits(got.vspeed), bits(want.vspeed)) << what;
    EXPECT_EQ(bits(got.speed), bits(want.speed)) << what;
    EXPECT_EQ(bits(got.direction), bits(want.direction)) << what;
}

// Gravity is hspeed written and then vspeed, to the last bit, also where the second write
// leaves the motion still and the first one's direction is the one that stands.
TEST(MotionForms, GravityIsTheTwoComponentWritesInTurn) {
    const double c45 = lengthdir_x(1, 45), s45 = -lengthdir_y(1, 45);
    struct Case { Motion before; double gravity, direction; };
    for (auto [before, gravity, direction] : {
             Case{{2, -3, 0, 0}, 0.5, 270}, {{-1.25, 7, 0, 0}, 0.5, 90}, {{0.3, 0.1, 0, 0}, 1.4, 33},
             {{0, 0, 0, 120}, 0.5, 200}, {{-c45, s45, 1, 135}, 1, 45},   // still after both: 270 stands
             {{-0.5, 0, 0.5, 180}, 0.5, 0},                          // still after either: 180 stays
         }) {
        Motion want = before;
        set_motion_form(want.refs(), MotionForm::hspeed, want.hspeed + lengthdir_x(gravity, direction));
        set_motion_form(want.refs(), MotionForm::vspeed, want.vspeed + lengthdir_y(gravity, direction));
        Motion got = before;
        apply_gravity(got.refs(), gravity, direction);
        expect_same_bits(got, want, std::to_string(gravity) + " at " + std::to_string(direction));
    }
    Motion stopped{-c45, s45, 1, 135};
    apply_gravity(stopped.refs(), 1, 45);
    EXPECT_EQ(stopped.speed, 0.0);
    EXPECT_NEAR(stopped.direction, 270, near) << "the direction of the motion between the two writes";
}

// Speed and direction set together are the two writes in turn, to the last bit.
TEST(MotionForms, SpeedAndDirectionTogetherAreTheTwoWrites) {
    struct Case { double speed, direction; };
    for (auto [speed, direction] : {Case{2, 30}, {2, 270}, {0, 150}, {-3, 45}, {10, -90}, {1.5, 725.5}, {4, 1e-17}}) {
        Motion want{1, -1, std::sqrt(2.0), 45};
        set_motion_form(want.refs(), MotionForm::direction, direction);
        set_motion_form(want.refs(), MotionForm::speed, speed);
        Motion got{1, -1, std::sqrt(2.0), 45};
        set_motion_polar(got.refs(), speed, direction);
        expect_same_bits(got, want, std::to_string(speed) + " at " + std::to_string(direction));
    }
}

// The directions and components of recent motions are kept and found again by their
// arguments' bits: many more arguments than are kept, each met twice, in an order that
// makes them push one another out, always give the values worked out afresh.
TEST(MotionForms, KeptResultsAnswerOnlyForTheirOwnArguments) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= 3000; ++i) {
            const double h = (i % 61 - 30) * 0.37, vs = (i % 53 - 26) * 0.5;
            Motion m{h, 0, std::abs(h), h < 0 ? 180.0 : 0.0};
            set_motion_form(m.refs(), MotionForm::vspeed, vs);
            if (m.speed > 0) {
                double d = math::atan2(-vs, h) / rad;
                if (d < 0) d += 360;
                EXPECT_EQ(bits(m.direction), bits(d)) << h << ", " << vs;
            }
            const double dir = i * 0.7;
            Motion p{0, 0, 3, 0};
            set_motion_form(p.refs(), MotionForm::direction, dir);
            const double w = p.direction;   // wrapped into one turn
            if (math::fmod(w, 90.0) != 0) {
                EXPECT_EQ(bits(p.hspeed), bits(3 * math::cos(w * rad))) << dir;
                EXPECT_EQ(bits(p.vspeed), bits(-3 * math::sin(w * rad))) << dir;
            }
        }
    }
}

TEST(MotionForms, AStepTakesFrictionThenGravityThenMoves) {
    struct Case { double hspeed, vspeed, friction, gravity, x, y, vspeed_after; bool written; };
    for (auto [h, v, friction, gravity, x, y, v_after, written] : {
             Case{2, -1, 0, 0, 12, 19, -1, false},     // the plain move
             {0, 0, 0.25, 1, 10, 21, 1, true},         // friction finds no speed, then gravity
             {0, 1, 0.25, 1, 10, 21.75, 1.75, true},   // 1 - 0.25 + 1, and the move takes it at once
             {0, 0.2, 0.5, 0, 10, 20, 0, true},        // stopped before the move
         }) {
        Motion m;
        set_motion_form(m.refs(), MotionForm::hspeed, h);
        set_motion_form(m.refs(), MotionForm::vspeed, v);
        double px = 10, py = 20;
        EXPECT_EQ(motion_step(m.refs(), friction, gravity, 270, px, py), written) << h << "," << v;
        EXPECT_DOUBLE_EQ(px, x) << h << "," << v;
        EXPECT_DOUBLE_EQ(py, y) << h << "," << v;
        EXPECT_DOUBLE_EQ(m.vspeed, v_after) << h << "," << v;
    }
}

TEST(ContactMove, StopsShortOfWhatIsTakenAndWithinItsReach) {
    // Taken from x = 10 on, a wall across the whole height.
    auto free = [](double x, double) { return x < 10; };
    struct Case { double x, direction, max, to_x, to_y; int steps; };
    for (auto [x, direction, max, to_x, to_y, steps] : {
             Case{0, 0, 100, 9, 0, 9},        // the last whole unit before the wall
             {0.5, 0, 100, 9.5, 0, 9},        // from between the units it keeps its fraction
             {0, 0, 3.5, 3.5, 0, 4},          // the reach ends first, its last step a half
             {9.5, 0, 100, 9.5, 0, 0},        // the first unit would already touch
             {12, 180, 100, 12, 0, 0},        // from inside the wall it stays, even going away
             {0, 180, 0, -1000, 0, 1000},     // no reach given: 1000
             {0, 90, -5, 0, -1000, 1000},     // up the screen is negative y
             {0, 45, 100, 14 * std::sqrt(0.5), -14 * std::sqrt(0.5), 14},
         }) {
        std::vector<std::pair<double, double>> moves;
        double at_x = x, at_y = 0;
        move_contact(x, 0.0, direction, max, free, [&](double nx, double ny) {
            moves.emplace_back(nx, ny);
            at_x = nx;
            at_y = ny;
        });
        EXPECT_NEAR(at_x, to_x, near) << x << " dir " << direction << " max " << max;
        EXPECT_NEAR(at_y, to_y, near) << x << " dir " << direction << " max " << max;
        EXPECT_EQ(static_cast<int>(moves.size()), steps) << x << " dir " << direction << " max " << max;
    }
}

}  // namespace
}  // namespace ritmo
