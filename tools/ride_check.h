// tools/ride_check.h
// Whether an input rides every vehicle its course lists: each for two seconds at least,
// so that no vehicle's portal is slipped past as the cube.
#pragma once

#include <string>
#include <vector>

#include "game/state/vehicles.h"
#include "tools/ridden.h"

namespace ritmo {

inline constexpr double least_ridden_seconds = 2;

// Why the seconds ridden fall short of the vehicles listed; "" when every one of them is
// ridden for `least` seconds or more.
std::string short_ride(const std::vector<Ridden>& ridden, const std::vector<Vehicle>& listed,
                       double least = least_ridden_seconds);

// A vehicle's name as the level table gives it.
const char* vehicle_name(Vehicle v);

}  // namespace ritmo
