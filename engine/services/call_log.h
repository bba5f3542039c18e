// engine/services/call_log.h
// What a recording service was asked, in order, each call with the step it came in, so
// a headless run can show which page a tap opened and when.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ritmo {

class CallLog {
public:
    // Where the step of each call comes from; without one every call is step 0.
    void stamp_with(std::function<std::uint64_t()> step) { step_ = std::move(step); }

    void add(std::string call) {
        steps_.push_back(step_ ? step_() : 0);
        calls_.push_back(std::move(call));
    }

    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::uint64_t>& steps() const { return steps_; }

private:
    std::function<std::uint64_t()> step_;
    std::vector<std::string> calls_;
    std::vector<std::uint64_t> steps_;
};

}  // namespace ritmo
