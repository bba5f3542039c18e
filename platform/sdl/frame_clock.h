// platform/sdl/frame_clock.h
// How many fixed steps a window frame runs. Real time since the last frame goes into an
// accumulator and comes out in whole steps at the room's rate, so play keeps its pace
// whatever the display does; after a stall only a few steps are caught up and the rest
// of the backlog is dropped, because running dozens of steps blind would let the player
// die before seeing anything. No SDL here, so the arithmetic is tested on its own.
#pragma once

#include <algorithm>
#include <cmath>

namespace ritmo {

class FrameClock {
public:
    static constexpr int default_max_steps = 4;

    explicit FrameClock(int max_steps_per_frame = default_max_steps)
        : max_steps_(std::max(1, max_steps_per_frame)) {}

    // The real seconds since the last frame at `steps_per_second`; returns the steps to
    // run in this frame. A rate change (a room at 30 after one at 60) keeps the time
    // already owed, since the accumulator holds seconds, not steps.
    int advance(double elapsed_seconds, double steps_per_second) {
        if (!(steps_per_second > 0) || !std::isfinite(steps_per_second)) steps_per_second = 60;
        if (!(elapsed_seconds > 0) || !std::isfinite(elapsed_seconds)) elapsed_seconds = 0;
        const double step = 1.0 / steps_per_second;
        accumulated_ += snapped(std::min(elapsed_seconds, max_frame_seconds), step);
        // A hair of slack so that sums such as 3 * (1/60) count as the 3 steps they are.
        int due = static_cast<int>(std::floor((accumulated_ + step * 1e-6) / step));
        if (due > max_steps_) {
            due = max_steps_;
            accumulated_ = 0;   // the stall's backlog is given up
        } else {
            accumulated_ = std::max(0.0, accumulated_ - due * step);
        }
        return due;
    }

    // Share of a step already owed towards the next one, 0 to 1.
    double owed(double steps_per_second) const {
        return std::clamp(accumulated_ * steps_per_second, 0.0, 1.0);
    }

    void reset() { accumulated_ = 0; }
    int max_steps_per_frame() const { return max_steps_; }

private:
    // A display refreshing at the step rate (or a whole multiple of it) delivers frames
    // a fraction of a millisecond early or late. Taken raw, that jitter gives some frames
    // two steps and the next none; a frame time within a quarter millisecond of a whole
    // number of steps counts as exactly that number.
    static double snapped(double elapsed, double step) {
        constexpr double tolerance = 0.00025;
        for (int k = 1; k <= 4; ++k)
            if (std::fabs(elapsed - k * step) < tolerance) return k * step;
        for (int k = 2; k <= 4; ++k)
            if (std::fabs(elapsed - step / k) < tolerance) return step / k;
        return elapsed;
    }

    // A frame longer than this (a debugger pause, a dragged window) counts as this long.
    static constexpr double max_frame_seconds = 0.25;

    int max_steps_;
    double accumulated_ = 0;
};

}  // namespace ritmo
