#include "engine/base/rng.h"

namespace ritmo {

void Rng::reseed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

// splitmix64: small, fast and the same everywhere.
std::uint64_t Rng::next_u64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

double Rng::real(double lo, double hi) { return lo + (hi - lo) * unit(); }

long long Rng::integer(long long lo, long long hi) {
    if (hi < lo) {
        long long t = lo;
        lo = hi;
        hi = t;
    }
    // In unsigned arithmetic: hi - lo overflows a long long for a range wider than half of it.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<long long>(next_u64());
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = next_u64();
    while (v >= limit);
    return static_cast<long long>(static_cast<std::uint64_t>(lo) + v % span);
}

}  // namespace ritmo
