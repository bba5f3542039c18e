// engine/services/clock.h
// The wall clock, for the few things named after the moment they happen (the copy kept of
// a save file the game could not use). Nothing of play reads it. Tests and headless runs
// use a fixed time, so a run names its files the same way every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace ritmo {

class ClockService {
public:
    virtual ~ClockService() = default;
    // The local date and time as YYYYMMDD-HHMMSS.
    virtual std::string time_stamp() const = 0;
    // A seed for the world's generator drawn from the wall clock, for the rooms that want
    // each visit to play differently; none from a fixed clock, so tests and headless runs
    // keep the seed they were given.
    virtual std::optional<std::uint64_t> wall_seed() const { return std::nullopt; }
};

class FixedClock : public ClockService {
public:
    explicit FixedClock(std::string stamp = "20000101-000000") : stamp_(std::move(stamp)) {}
    std::string time_stamp() const override { return stamp_; }

private:
    std::string stamp_;
};

}  // namespace ritmo
