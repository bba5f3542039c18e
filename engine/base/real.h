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

}  // namespace ritmo
