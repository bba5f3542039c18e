// tools/vehicle_sections.h
// The vehicles' sections of a course, each shaped to its vehicle: the ship and the UFO
// through block towers and a corridor that narrows, the ball between two floors that
// take spikes in turn, the swing between spike rows through walls with openings, the
// wave through zigzag passages, the robot over gaps between platforms. Each is laid from
// x0 to x1 in the course's corridor (a floor row whose top is at 400, a ceiling row whose
// underside is at 50): a column of the vehicle's portals from the ceiling to the floor at
// x0, so that whatever the cube does it enters as the vehicle, what the vehicle must pass
// on the course's beats, and at x1 a column of cube portals and gravity set back to
// normal. The density (0 gentle .. 1 dense) tightens the openings and shortens the room
// between obstacles; every section still has one way through that an idle run misses.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/state/vehicles.h"
#include "tools/sections.h"

namespace ritmo {

struct VehicleSpan {
    int x0 = 0, x1 = 0;         // the vehicle's portals and the cube's
    double beat_px = 300;       // px the run covers in a beat at the section's speed
    double density = 0;         // 0 gentle .. 1 dense
    bool gravity = false;       // the ship and the wave may turn gravity over on the way
};

// The later bodies' sections keep the room of their development room whatever the beat,
// their obstacles on its beats: the spider's stretches on the floor and under the ceiling
// in turn, the voider's on the floor and under it (the floor one block deep), the legacy
// cube's spikes, pad, orb, colour trigger and old robot portal.

// Where a vehicle's section wants the floor one block deep, its lower row left out, from
// the first x to the second: the voider's, which runs upside down under the floor. Past
// it the floor two blocks deep stops a voider that ran on underneath.
std::optional<std::pair<int, int>> shallow_floor(Vehicle v, const VehicleSpan& span);

// The least length of a vehicle's section at a density, in px.
int vehicle_section_length(Vehicle v, double density);

// Lays the vehicle's section; a vehicle without one (the cube) lays nothing.
void vehicle_section(SectionLevel& l, Vehicle v, const VehicleSpan& span);

// The vehicles that have a section, in the order a course meets them.
std::vector<Vehicle> sectioned_vehicles();

// The vehicles among a pack's element families (tools/packs.h), in that order.
std::vector<Vehicle> listed_vehicles(unsigned elements);

}  // namespace ritmo
