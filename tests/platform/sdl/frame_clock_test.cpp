#include "platform/sdl/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace ritmo {
namespace {

// Steps run over `seconds` of frames that each take the given times in turn.
int steps_over(FrameClock& clock, double seconds, const std::vector<double>& frame_times, double rate) {
    int steps = 0;
    double t = 0;
    for (std::size_t i = 0; t < seconds - 1e-9; ++i) {
        const double dt = frame_times[i % frame_times.size()];
        steps += clock.advance(dt, rate);
        t += dt;
    }
    return steps;
}

TEST(FrameClock, KeepsTheRoomsRateWhateverTheDrawingTakes) {
    struct Case { std::vector<double> frames; double rate; const char* what; };
    const Case cases[] = {
        {{1.0 / 60}, 60, "display at the step rate"},
        {{1.0 / 144}, 60, "fast display"},
        {{1.0 / 30}, 60, "drawing takes two steps' time"},
        {{0.040}, 60, "slow drawing, 25 frames a second"},
        {{0.050}, 60, "slower drawing, three steps a frame"},
        {{1.0 / 60}, 30, "a room at 30 on a 60 display"},
        {{0.045}, 30, "slow drawing at 30"},
        {{0.0164, 0.0170}, 60, "vsync jitter"},
        {{0.010, 0.030, 0.005}, 60, "uneven frames"},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        const int steps = steps_over(clock, 10, c.frames, c.rate);
        EXPECT_NEAR(steps, c.rate * 10, 1) << c.what;
    }
}

TEST(FrameClock, JitterAroundTheStepGivesOneStepEveryFrame) {
    FrameClock clock;
    for (double dt : {0.0165, 0.0168, 0.0166, 0.0169, 0.01645, 0.0167, 0.0165, 0.0168}) EXPECT_EQ(clock.advance(dt, 60), 1) << dt;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(clock.advance(1.0 / 120, 60), i % 2) << "a 120 display alternates";
}

TEST(FrameClock, AfterAStallCatchesUpOnlyAFewSteps) {
    FrameClock clock(4);
    EXPECT_EQ(clock.advance(1.0 / 60, 60), 1);
    EXPECT_EQ(clock.advance(2.0, 60), 4) << "two seconds lost";
    // The backlog is given up: the pace goes on as before.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(clock.advance(1.0 / 60, 60), 1);
    EXPECT_EQ(clock.advance(1e9, 60), 4);
}

TEST(FrameClock, DrawingSlowerThanTheCatchUpLimitSlowsPlayRatherThanSkippingIt) {
    FrameClock clock(4);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.advance(0.1, 60), 4);
}

TEST(FrameClock, ARateChangeKeepsTheTimeOwed) {
    FrameClock clock;
    EXPECT_EQ(clock.advance(0.025, 60), 1);   // 1.5 steps at 60: one runs, 0.00833 s owed
    EXPECT_EQ(clock.advance(0.025, 30), 1);   // 0.0333 s owed at 30 is exactly one step
    EXPECT_NEAR(clock.owed(30), 0, 1e-6);
}

TEST(FrameClock, NonsenseTimesRunNothing) {
    FrameClock clock;
    for (double dt : {-1.0, 0.0, std::nan(""), -std::numeric_limits<double>::infinity()}) EXPECT_EQ(clock.advance(dt, 60), 0);
    EXPECT_EQ(clock.advance(1.0 / 60, std::nan("")), 1) << "an unset rate counts as 60";
    EXPECT_EQ(clock.advance(1.0 / 60, 0), 1);
}

}  // namespace
}  // namespace ritmo
