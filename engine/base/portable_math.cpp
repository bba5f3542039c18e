// engine/base/portable_math.cpp
// Each function works out its result as a double-double (an unevaluated sum hi + lo,
// about 106 bits) and rounds that once. Only IEEE additions, multiplications, divisions
// and square roots are used, each correctly rounded by the hardware, so the bits do not
// depend on the C library. The code must not be built with fused multiply-adds
// contracted in or with fast-math: both change the rounding of the error terms.
#include "engine/base/portable_math.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace ritmo::math {

namespace {

struct DD {
    double hi, lo;
};

// a + b exactly, as the rounded sum and its error.
constexpr DD two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same when |a| >= |b| is known.
constexpr DD quick_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as two halves of 26 bits, whose products are exact.
constexpr DD split(double a) {
    const double t = 134217729.0 * a;   // 2^27 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// a * b exactly, as the rounded product and its error (Dekker).
constexpr DD two_prod(double a, double b) {
    const double p = a * b;
    const DD as = split(a), bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

constexpr DD neg(DD a) { return {-a.hi, -a.lo}; }

constexpr DD add(DD a, DD b) {
    DD s = two_sum(a.hi, b.hi);
    const DD t = two_sum(a.lo, b.lo);
    s = quick_two_sum(s.hi, s.lo + t.hi);
    return quick_two_sum(s.hi, s.lo + t.lo);
}

constexpr DD sub(DD a, DD b) { return add(a, neg(b)); }

constexpr DD mul(DD a, DD b) {
    const DD p = two_prod(a.hi, b.hi);
    return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DD mul(DD a, double b) {
    const DD p = two_prod(a.hi, b);
    return quick_two_sum(p.hi, p.lo + a.lo * b);
}

constexpr DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = sub(a, mul(b, q1));
    const double q2 = r.hi / b.hi;
    r = sub(r, mul(b, q2));
    const double q3 = r.hi / b.hi;
    return add(quick_two_sum(q1, q2), DD{q3, 0});
}

constexpr DD div(DD a, double b) { return div(a, DD{b, 0}); }

// One Newton step from the correctly rounded square root doubles its bits.
DD sqrt_dd(DD a) {
    if (a.hi <= 0) return {0, 0};
    const double s = std::sqrt(a.hi);
    const DD r = sub(a, two_prod(s, s));
    return quick_two_sum(s, r.hi / (2 * s));
}

// pi/2 in four doubles (about 215 bits), and ln 2 in three.
constexpr double pio2_1 = 0x1.921fb54442d18p+0;
constexpr double pio2_2 = 0x1.1a62633145c07p-54;
constexpr double pio2_3 = -0x1.f1976b7ed8fbcp-110;
constexpr double pio2_4 = 0x1.4cf98e804177dp-164;
constexpr DD pio2{pio2_1, pio2_2};
constexpr DD pi{2 * pio2_1, 2 * pio2_2};
constexpr double ln2_1 = 0x1.62e42fefa39efp-1;
constexpr double ln2_2 = 0x1.abc9e3b39803fp-56;
constexpr double ln2_3 = 0x1.7b57a079a1934p-111;
constexpr DD ln2{ln2_1, ln2_2};

// 1/n! for n = 0 .. 30, each to about 104 bits.
struct Factorials {
    DD inv[31]{};
    constexpr Factorials() {
        inv[0] = {1, 0};
        for (int n = 1; n <= 30; ++n) inv[n] = div(inv[n - 1], static_cast<double>(n));
    }
};
constexpr Factorials factorials{};

// 1/(2n + 1) for n = 0 .. 24, the coefficients of atan and atanh.
struct OddReciprocals {
    DD inv[25]{};
    constexpr OddReciprocals() {
        for (int n = 0; n <= 24; ++n) inv[n] = div(DD{1, 0}, static_cast<double>(2 * n + 1));
    }
};
constexpr OddReciprocals odd{};

// Horner's rule over z for the sum of sign^n * c(n) * z^n, n = 0 .. last. Terms past
// dd_last are so far below the result's last bit that plain doubles carry them.
template <class Coefficient>
DD series(DD z, int last, int dd_last, bool alternating, Coefficient c) {
    double tail = 0;
    for (int n = last; n > dd_last; --n) {
        const double t = c(n).hi;
        tail = tail * z.hi + (alternating && n % 2 == 1 ? -t : t);
    }
    DD acc{tail, 0};
    for (int n = dd_last; n >= 0; --n) {
        const DD t = c(n);
        acc = add(mul(acc, z), alternating && n % 2 == 1 ? neg(t) : t);
    }
    return acc;
}

// Whether every value within rel_err of y (relative) rounds to the same double as y: then
// y.hi is the nearest double to the true value, and the slow, exact sum is not needed.
bool rounds_clearly(DD y, double rel_err) {
    const double e = std::fabs(y.hi) * rel_err;
    return y.hi + (y.lo + e) == y.hi && y.hi + (y.lo - e) == y.hi;
}

// sin r and cos r for |r| <= pi/4 (a little more is fine). The quick sums carry the
// first terms in double-double and the rest in doubles, to about 2^-64; only when that
// leaves the rounding in doubt (a few calls in a thousand) is the whole series summed in
// double-double, to about 2^-100.
DD sin_kernel(DD r, bool exact) {
    const DD z = mul(r, r);
    return mul(r, series(z, 14, exact ? 8 : 2, true, [](int n) { return factorials.inv[2 * n + 1]; }));
}

DD cos_kernel(DD r, bool exact) {
    const DD z = mul(r, r);
    return series(z, 15, exact ? 8 : 2, true, [](int n) { return factorials.inv[2 * n]; });
}

constexpr double quick_error = 0x1p-61;

double sin_or_cos(DD r, bool cosine, bool negate) {
    DD y = cosine ? cos_kernel(r, false) : sin_kernel(r, false);
    if (!rounds_clearly(y, quick_error)) y = cosine ? cos_kernel(r, true) : sin_kernel(r, true);
    return negate ? -y.hi : y.hi;
}

// x = k * pi/2 + r with |r| <= pi/4 or a hair more; the quarter k modulo 4.
struct Reduced {
    int quarter;
    DD r;
};

Reduced reduce_quarters(double x) {
    if (std::fabs(x) <= 0.785) return {0, {x, 0}};
    const double k = std::nearbyint(x * 0x1.45f306dc9c883p-1);   // x * 2/pi
    // x - k * pio2_1 is exact: the two are within a factor of two of each other.
    const DD p1 = two_prod(k, pio2_1);
    DD r = two_sum(x - p1.hi, -p1.lo);
    r = sub(r, two_prod(k, pio2_2));
    r = sub(r, two_prod(k, pio2_3));
    r = sub(r, DD{k * pio2_4, 0});
    const auto q = static_cast<int>(static_cast<std::int64_t>(std::fmod(k, 4.0)) & 3);
    return {q, r};
}

// atan of a double-double in [0, 1], summed slowly: three halvings of the angle
// (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) and then the series. Used to fill the table.
DD atan_slow(DD t) {
    for (int i = 0; i < 3; ++i) t = div(t, add(DD{1, 0}, sqrt_dd(add(DD{1, 0}, mul(t, t)))));
    const DD z = mul(t, t);
    const DD s = series(z, 20, 20, true, [](int n) { return odd.inv[n]; });
    return mul(mul(t, s), 8.0);
}

// atan(j / 64) for j = 0 .. 64.
struct AtanTable {
    DD at[65];
    AtanTable() {
        for (int j = 0; j <= 64; ++j) at[j] = atan_slow(DD{j / 64.0, 0});
    }
};

const AtanTable& atan_table() {
    static const AtanTable table;
    return table;
}

// atan q for q in [0, 1]: atan q = atan c + atan((q - c) / (1 + q c)) with c the nearest
// sixty-fourth, which leaves a series in t^2 <= 2^-14.
DD atan_unit(DD q, bool exact) {
    const double j = std::nearbyint(q.hi * 64);
    const double c = j / 64;
    const DD t = div(sub(q, DD{c, 0}), add(DD{1, 0}, mul(q, c)));
    const DD z = mul(t, t);
    const DD s = series(z, 8, exact ? 3 : 0, true, [](int n) { return odd.inv[n]; });
    return add(atan_table().at[static_cast<int>(j)], mul(t, s));
}

// a / b as a double-double, for doubles.
DD quotient(double a, double b) {
    const double q = a / b;
    const DD p = two_prod(q, b);
    return quick_two_sum(q, ((a - p.hi) - p.lo) / b);
}

// e^a for a double-double with |a| below about 709.8: a = k ln 2 + r, |r| <= ln 2 / 2,
// then r is halved eight times so the series is short, and its result squared back.
DD exp_dd(DD a, int& k_out) {
    const double k = std::nearbyint(a.hi * 0x1.71547652b82fep+0);   // a / ln 2
    DD r = sub(a, two_prod(k, ln2_1));
    r = sub(r, two_prod(k, ln2_2));
    r = sub(r, DD{k * ln2_3, 0});
    r = mul(r, 1.0 / 256);
    // e^r - 1, kept apart from the 1 so the squarings lose nothing to it.
    DD e = mul(r, series(r, 10, 4, false, [](int n) { return factorials.inv[n + 1]; }));
    for (int i = 0; i < 8; ++i) e = add(mul(e, 2.0), mul(e, e));   // (1+e)^2 - 1
    k_out = static_cast<int>(k);
    return add(DD{1, 0}, e);
}

// The double nearest d * 2^k, rounding once even when the result is subnormal.
double scale_round(DD d, int k) {
    if (k >= -1021) return std::ldexp(d.hi, k);
    // Near the bottom of the range, round at the subnormal grid in one go.
    const double grid = std::ldexp(1.0, -1074 - k);   // one step of the result's grid, unscaled
    const double whole = std::nearbyint(d.hi / grid);
    const double rest = (d.hi - whole * grid) + d.lo;
    double steps = whole;
    if (rest > grid / 2 || (rest == grid / 2 && std::fmod(whole, 2.0) != 0)) steps += 1;
    else if (rest < -grid / 2 || (rest == -grid / 2 && std::fmod(whole, 2.0) != 0)) steps -= 1;
    return std::ldexp(steps, -1074);
}

// log m for m in [sqrt(1/2), sqrt 2] as 2 atanh((m - 1)/(m + 1)).
DD log_mantissa(double m) {
    const DD s = div(DD{m - 1, 0}, two_sum(m, 1.0));   // m - 1 is exact here
    const DD z = mul(s, s);
    const DD sum = series(z, 22, 9, false, [](int n) { return odd.inv[n]; });
    return mul(mul(s, sum), 2.0);
}

// log x for a finite x > 0, as a double-double.
DD log_dd(double x) {
    int e = 0;
    double m = std::frexp(x, &e);   // x = m 2^e, m in [1/2, 1)
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const DD le = add(two_prod(static_cast<double>(e), ln2_1), two_prod(static_cast<double>(e), ln2_2));
    return add(le, log_mantissa(m));
}

bool is_integer(double y) { return std::isfinite(y) && std::nearbyint(y) == y; }
bool is_odd_integer(double y) { return is_integer(y) && std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0; }

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-27) return x;
    const Reduced red = reduce_quarters(x);
    return sin_or_cos(red.r, red.quarter % 2 == 1, red.quarter >= 2);
}

double cos(double x) {
    if (!std::isfinite(x)) return x - x;
    if (std::fabs(x) < 0x1p-27) return 1.0;
    const Reduced red = reduce_quarters(x);
    return sin_or_cos(red.r, red.quarter % 2 == 0, red.quarter == 1 || red.quarter == 2);
}

void sincos(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = x - x;
        return;
    }
    if (std::fabs(x) < 0x1p-27) {
        s = x;
        c = 1.0;
        return;
    }
    const Reduced red = reduce_quarters(x);
    s = sin_or_cos(red.r, red.quarter % 2 == 1, red.quarter >= 2);
    c = sin_or_cos(red.r, red.quarter % 2 == 0, red.quarter == 1 || red.quarter == 2);
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool left = std::signbit(x);
    if (y == 0) return std::copysign(left ? pi.hi : 0.0, y);
    if (x == 0) return std::copysign(pio2.hi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(left ? 3 * pi.hi / 4 : pi.hi / 4, y);
        return std::copysign(left ? pi.hi : 0.0, y);
    }
    if (std::isinf(y)) return std::copysign(pio2.hi, y);
    const double ax = std::fabs(x), ay = std::fabs(y);
    const DD q = ay <= ax ? quotient(ay, ax) : quotient(ax, ay);
    auto angle = [&](bool exact) {
        DD a = atan_unit(q, exact);
        if (ay > ax) a = sub(pio2, a);
        return left ? sub(pi, a) : a;
    };
    DD a = angle(false);
    if (!rounds_clearly(a, quick_error)) a = angle(true);
    return std::copysign(a.hi, y);
}

double hypot(double x, double y) {
    if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
    if (std::isnan(x) || std::isnan(y)) return x + y;
    double big = std::fabs(x), small = std::fabs(y);
    if (small > big) std::swap(big, small);
    // The smaller part then moves the result by less than a quarter of its last bit.
    if (small == 0 || small < big * 0x1p-60) return big;
    int shift = 0;
    if (big > 0x1p500) shift = -600;
    else if (small < 0x1p-500) shift = 600;
    big = std::ldexp(big, shift);
    small = std::ldexp(small, shift);
    const DD r = sqrt_dd(add(two_prod(big, big), two_prod(small, small)));
    return std::ldexp(r.hi, -shift);
}

double fmod(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(x) || y == 0) return std::numeric_limits<double>::quiet_NaN();
    const double m = std::fabs(y);
    double r = std::fabs(x);
    if (r < m) return x;
    // Long division in binary: take off m shifted up to r's size until r is below m.
    // Each subtraction is exact, since t <= r < 2t.
    int em = 0;
    std::frexp(m, &em);
    while (r >= m) {
        int er = 0;
        std::frexp(r, &er);
        double t = std::ldexp(m, er - em);
        if (t > r) t *= 0.5;
        r -= t;
    }
    return std::copysign(r, x);
}

double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412) return 0.0;
    if (std::fabs(x) < 0x1p-54) return 1.0 + x;
    int k = 0;
    const DD e = exp_dd(DD{x, 0}, k);
    return scale_round(e, k);
}

double pow(double x, double y) {
    if (y == 0 || x == 1) return 1.0;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool odd = is_odd_integer(y);
    if (std::isinf(y)) {
        const double ax = std::fabs(x);
        if (ax == 1) return 1.0;
        return (ax > 1) == (y > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (x == 0 || std::isinf(x)) {
        // 0^y and inf^y: a zero or an infinity, signed for an odd whole y of a negative x.
        const bool big = (x == 0) == (y < 0);
        const double v = big ? std::numeric_limits<double>::infinity() : 0.0;
        return odd && std::signbit(x) ? -v : v;
    }
    if (x < 0 && !is_integer(y)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = std::fabs(x);
    const DD l = mul(log_dd(ax), y);
    if (l.hi > 709.79) return odd && x < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (l.hi < -745.2) return odd && x < 0 ? -0.0 : 0.0;
    int k = 0;
    const DD e = exp_dd(l, k);
    const double v = scale_round(e, k);
    return odd && x < 0 ? -v : v;
}

}  // namespace ritmo::math
