// engine/services/call_log.h
// What a recording service was asked, in order, each call with the step it came in, so
// a headless run can show which page a tap opened and when. Only the latest `kept` calls
// are held: an advert is asked for at every death, and a game left running for hours
// must not keep every one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ritmo {

class CallLog {
public:
    static constexpr std::size_t kept = 1000;

    // Where the step of each call comes from; without one every call is step 0.
    void stamp_with(std::function<std::uint64_t()> step) { step_ = std::move(step); }

    void add(std::string call) {
        if (calls_.size() == kept) {
            calls_.erase(calls_.begin());
            steps_.erase(steps_.begin());
            ++dropped_;
        }
        steps_.push_back(step_ ? step_() : 0);
        calls_.push_back(std::move(call));
    }
    // How many of the oldest calls were let go.
    std::uint64_t dropped() const { return dropped_; }

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::uint64_t>& steps() const { return steps_; }

private:
    std::function<std::uint64_t()> step_;
    std::vector<std::string> calls_;
    std::vector<std::uint64_t> steps_;
    std::uint64_t dropped_ = 0;
};

}  // namespace ritmo
