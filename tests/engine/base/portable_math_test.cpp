// The elementary functions of play give the same bits on every system: tables of arguments
// and the exact bits each must give, which the Linux and the Windows builds both run.
#include "engine/base/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/rng.h"
#include "engine/io/ini.h"

namespace ritmo {
namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

enum class Fn { sin, cos, atan2, hypot, fmod };

double call(Fn fn, double a, double b) {
    switch (fn) {
        case Fn::sin: return math::sin(a);
        case Fn::cos: return math::cos(a);
        case Fn::atan2: return math::atan2(a, b);
        case Fn::hypot: return math::hypot(a, b);
        case Fn::fmod: return math::fmod(a, b);
    }
    return 0;
}

struct Case {
    Fn fn;
    double a, b;
    std::uint64_t expect;
};

// Arguments that the committed level inputs reach, with the bits of the double nearest
// the true value. The first rows are the arguments where the Linux C library on a
// processor with fused multiply-adds gives the next double instead (and the same library
// without them gives these): no C library is the measure, only the true value.
#include "tests/engine/base/portable_math_cases.inc"

TEST(PortableMath, ArgumentsPlayReachesGiveTheirBitsOnEverySystem) {
    for (const Case& c : reached_cases) {
        const double got = call(c.fn, c.a, c.b);
        EXPECT_EQ(bits(got), c.expect) << "function " << static_cast<int>(c.fn) << std::hexfloat << " of " << c.a
                                       << ", " << c.b << ": " << got << " instead of " << from_bits(c.expect);
    }
}

// The two at once are the two calls: over every sine and cosine argument of the table
// above, the special ones, and a sweep of whole-degree angles in and out of one turn.
TEST(PortableMath, SincosGivesTheBitsOfSinAndCos) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> args = {0.0, -0.0, 1e-300, -1e-20, 0x1p-27, 0.785, 0.7851, 1e10, -3e9, inf, -inf,
                                std::numeric_limits<double>::quiet_NaN()};
    for (const Case& c : reached_cases)
        if (c.fn == Fn::sin || c.fn == Fn::cos) args.push_back(c.a);
    for (int deg = -720; deg <= 720; deg += 7) args.push_back(deg * (0x1.921fb54442d18p+1 / 180));
    for (double x : args) {
        double s = 0, c = 0;
        math::sincos(x, s, c);
        EXPECT_EQ(bits(s), bits(math::sin(x))) << std::hexfloat << "sin of " << x;
        EXPECT_EQ(bits(c), bits(math::cos(x))) << std::hexfloat << "cos of " << x;
    }
}

TEST(PortableMath, SpecialArgumentsFollowTheCRules) {
    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 0x1.921fb54442d18p+1;
    struct Special {
        Fn fn;
        double a, b, expect;
    };
    for (auto [fn, a, b, expect] :
         {Special{Fn::sin, 0.0, 0, 0.0}, {Fn::sin, -0.0, 0, -0.0}, {Fn::sin, 1e-300, 0, 1e-300}, {Fn::cos, 0.0, 0, 1.0},
          {Fn::cos, -1e-20, 0, 1.0}, {Fn::atan2, 0.0, 1, 0.0}, {Fn::atan2, -0.0, 1, -0.0}, {Fn::atan2, 0.0, -1, pi},
          {Fn::atan2, -0.0, -1, -pi}, {Fn::atan2, 0.0, -0.0, pi}, {Fn::atan2, 1, 0.0, pi / 2},
          {Fn::atan2, -1, 0.0, -pi / 2}, {Fn::atan2, 1, inf, 0.0}, {Fn::atan2, 1, -inf, pi},
          {Fn::atan2, inf, inf, pi / 4}, {Fn::atan2, -inf, -inf, -3 * pi / 4}, {Fn::atan2, 1, 1, pi / 4},
          {Fn::hypot, 3, 4, 5}, {Fn::hypot, -3, 0, 3}, {Fn::hypot, inf, std::nan(""), inf},
          {Fn::hypot, 1e300, 1e300, 0x1.6a09e667f3bcdp+0 * 1e300}, {Fn::hypot, 3e-320, 4e-320, 5e-320},
          {Fn::fmod, 450, 360, 90}, {Fn::fmod, -270, 360, -270}, {Fn::fmod, -0.0, 360, -0.0}, {Fn::fmod, 5.5, inf, 5.5},
          {Fn::fmod, 1e300, 360, std::fmod(1e300, 360.0)}, {Fn::fmod, 0.7, 0.1, std::fmod(0.7, 0.1)},
          {Fn::fmod, -7.25, 2, -1.25}}) {
        const double got = call(fn, a, b);
        EXPECT_EQ(bits(got), bits(expect)) << "function " << static_cast<int>(fn) << std::hexfloat << " of " << a
                                           << ", " << b << ": " << got;
    }
    EXPECT_TRUE(std::isnan(math::sin(inf)));
    EXPECT_TRUE(std::isnan(math::cos(std::nan(""))));
    EXPECT_TRUE(std::isnan(math::atan2(std::nan(""), 1)));
    EXPECT_TRUE(std::isnan(math::fmod(1, 0)));
    EXPECT_TRUE(std::isnan(math::fmod(inf, 2)));
}

// fmod has one right answer (it is exact), so the C library's is the measure on any system.
TEST(PortableMath, FmodIsExact) {
    Rng rng(7);
    for (int i = 0; i < 20000; ++i) {
        const double x = rng.real(-1e6, 1e6) * (i % 3 == 0 ? 1e-6 : 1.0);
        const double y = i % 4 == 0 ? 360.0 : rng.real(1e-3, 500);
        ASSERT_EQ(bits(math::fmod(x, y)), bits(std::fmod(x, y))) << std::hexfloat << x << " " << y;
    }
}

// Against glibc's long-double functions, rounded to double: wherever the long double lies
// clearly off the middle between two doubles, the nearest double is known. (MinGW's long
// double functions use the x87 instructions, too rough near the zeros of sin for this.)
TEST(PortableMath, NearestDoubleAcrossTheRangesPlayUses) {
#ifndef __GLIBC__
    GTEST_SKIP() << "needs glibc's long-double functions as the measure";
#endif
    Rng rng(11);
    auto clear_case = [](long double ref) {
        const double d = static_cast<double>(ref);
        const double next = std::nextafter(d, ref > d ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
        const long double mid = (static_cast<long double>(d) + next) / 2;
        return std::fabs(static_cast<double>(ref - mid)) > std::fabs(static_cast<double>(next - d)) * 0x1p-8;
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const double deg = rng.real(-720, 720);
        const double x = deg * (3.14159265358979323846 / 180.0);
        const double y = rng.real(-2000, 2000), z = rng.real(-2000, 2000);
        const long double s = sinl(x), c = cosl(x), a = atan2l(y, z);
        const long double h = sqrtl(static_cast<long double>(y) * y + static_cast<long double>(z) * z);
        auto check = [&](long double ref, double got, const char* name) {
            if (!clear_case(ref)) return;
            ++checked;
            EXPECT_EQ(got, static_cast<double>(ref)) << name << std::hexfloat << " of " << x << " / " << y << ", " << z;
        };
        check(s, math::sin(x), "sin");
        check(c, math::cos(x), "cos");
        check(a, math::atan2(y, z), "atan2");
        check(h, math::hypot(y, z), "hypot");
    }
    EXPECT_GT(checked, 70000);
}

// Numbers in data.ini and --state are printed and read by the standard library's own
// shortest form, which is the same code on both systems; these texts pin it.
TEST(PortableMath, NumbersPrintAndReadTheSameEverywhere) {
    struct Text {
        double v;
        const char* text;
    };
    for (auto [v, text] : {Text{60, "60"}, {0.25, "0.25"}, {0.1, "0.1"}, {-3, "-3"}, {1.0 / 3, "0.3333333333333333"},
                           {1e21, "1e+21"}, {123456789012, "123456789012"}, {5e-324, "5e-324"},
                           {0.1 + 0.2, "0.30000000000000004"}, {-271.25, "-271.25"}}) {
        EXPECT_EQ(format_real(v), text);
        EXPECT_EQ(bits(parse_real(text).value_or(0)), bits(v)) << text;
    }
}

}  // namespace
}  // namespace ritmo
