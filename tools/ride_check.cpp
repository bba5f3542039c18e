/*
 * Compares the seconds ridden with the vehicles a course lists and words the first shortfall as a
 * message.
 */
#include "tools/ride_check.h"

#include <cstdio>

namespace ritmo {

const char* vehicle_name(Vehicle v) {
    switch (v) {
        case Vehicle::cube: return "cube";
        case Vehicle::ship: return "ship";
        case Vehicle::ufo: return "UFO";
        case Vehicle::ball: return "ball";
        case Vehicle::wave: return "wave";
        case Vehicle::swing: return "swing";
        case Vehicle::robot: return "robot";
        case Vehicle::spider: return "spider";
        case Vehicle::voider: return "voider";
        case Vehicle::legacy_cube: return "legacy cube";
        default: return "another body";
    }
}

// Stops at the first listed vehicle that falls short, so later ones go unreported; one missing
// from `ridden` counts as 0 seconds.
std::string short_ride(const std::vector<Ridden>& ridden, const std::vector<Vehicle>& listed, double least) {
    for (Vehicle v : listed) {
        const double seconds = seconds_as(ridden, v);
        // The small margin keeps a ride of exactly `least`, such as 120 steps at 60, from failing
        // on rounding.
        if (seconds + 1e-9 >= least) continue;
        char buf[120];
        std::snprintf(buf, sizeof buf, "it rides the %s for %.2f s, less than %.0f", vehicle_name(v), seconds, least);
        return buf;
    }
    return "";
}

}  // namespace ritmo
