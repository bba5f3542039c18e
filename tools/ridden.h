// tools/ridden.h
// What a level room's input rides: played from the start as the command line plays it
// (through the start room, seed 1), the seconds spent as each vehicle, the cube among them.
#pragma once

#include <string>
#include <vector>

#include "game/state/assets.h"
#include "game/state/vehicles.h"

namespace ritmo {

struct GameAssets;

struct Ridden {
    Vehicle vehicle;
    double seconds;   // steps with this vehicle's body in play, over the steps per second
};

// The vehicles the input rides, each once, in the order of the vehicle rows; a step with
// no body in play (inside a teleport's carrier, after the level end) counts for none.
// The script is in the command line's format; the first `steps` steps are played.
std::vector<Ridden> ridden_seconds(const GameAssets& assets, const std::string& room, int fps,
                                   const std::string& script, int steps);

// The seconds ridden as `vehicle`; 0 when it is not ridden.
double seconds_as(const std::vector<Ridden>& ridden, Vehicle vehicle);

}  // namespace ritmo
