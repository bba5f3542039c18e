// platform/desktop/desktop_clock.h
// The machine's local time, for the names of files kept aside (a save file the game could
// not use). Headless runs and tests keep the engine's FixedClock.
#pragma once

#include "engine/services/clock.h"

namespace ritmo {

class LocalClock : public ClockService {
public:
    std::string time_stamp() const override;
    std::optional<std::uint64_t> wall_seed() const override;
};

}  // namespace ritmo
