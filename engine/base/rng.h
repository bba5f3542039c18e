// engine/base/rng.h
// The world's one random generator. The mapping to ranges is our own so that a seed
// gives the same run on every compiler and library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ritmo {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t next_u64();

    // Uniform in [0, 1).
    double unit();
    // Uniform real in [lo, hi) (or [hi, lo) when given the other way round).
    double real(double lo, double hi);
    // Uniform integer in [lo, hi], both ends included.
    long long integer(long long lo, long long hi);

    template <class T>
    T pick(std::initializer_list<T> choices) {
        return *(choices.begin() + integer(0, static_cast<long long>(choices.size()) - 1));
    }
    template <class T>
    const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(integer(0, static_cast<long long>(choices.size()) - 1))];
    }

    std::uint64_t state() const { return state_; }
    void set_state(std::uint64_t s) { state_ = s; }

private:
    std::uint64_t state_ = 0;
};

}  // namespace ritmo
