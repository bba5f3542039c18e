// engine/base/real.h
// Game values are doubles; these helpers compare them the way the game's rules expect:
// values within a small tolerance are equal, so sums of decimal steps land on their targets.
#pragma once

#include <cmath>

namespace ritmo {

inline constexpr double real_tolerance = 1e-5;

inline bool real_eq(double a, double b) { return std::fabs(a - b) < real_tolerance; }
inline bool real_ne(double a, double b) { return !real_eq(a, b); }
inline bool real_lt(double a, double b) { return a < b && !real_eq(a, b); }
inline bool real_le(double a, double b) { return a < b || real_eq(a, b); }
inline bool real_gt(double a, double b) { return a > b && !real_eq(a, b); }
inline bool real_ge(double a, double b) { return a > b || real_eq(a, b); }

// A value counts as true above 0.5.
inline bool truthy(double v) { return v > 0.5; }

// The steps per second a globals type asks play to run at: its `sistemafps` (the
// player's setting), unless it also has an `fps_override` of 60 or 30 (a run-level
// choice, which the setting and the save file never see).
template <class G>
double play_rate_setting(const G& g) {
    if constexpr (requires { g.fps_override; }) {
        const double o = static_cast<double>(g.fps_override);
        if (real_eq(o, 60.0) || real_eq(o, 30.0)) return o;
    }
    return static_cast<double>(g.sistemafps);
}

// Every per-step constant of play exists for 60 and for 30 steps per second. The
// globals type only needs a `sistemafps` value; 30 picks the second form, anything else
// plays at 60.
template <class G>
double at_rate(const G& g, double at_60, double at_30) {
    return real_eq(play_rate_setting(g), 30.0) ? at_30 : at_60;
}

inline double at_rate_fps(double fps, double at_60, double at_30) {
    return real_eq(fps, 30.0) ? at_30 : at_60;
}

}  // namespace ritmo
