// engine/services/clock.h
// The wall clock, for the few things named after the moment they happen (the copy kept of
// a save file the game could not use). Nothing of play reads it. Tests and headless runs
// use a fixed time, so a run names its files the same way every time.
#pragma once

#include <string>
#include <utility>

namespace ritmo {

class ClockService {
public:
    virtual ~ClockService() = default;
    // The local date and time as YYYYMMDD-HHMMSS.
    virtual std::string time_stamp() const = 0;
};

class FixedClock : public ClockService {
public:
    explicit FixedClock(std::string stamp = "20000101-000000") : stamp_(std::move(stamp)) {}
    std::string time_stamp() const override { return stamp_; }

private:
    std::string stamp_;
};

}  // namespace ritmo
