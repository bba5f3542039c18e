// game/state/vehicles.h
// The vehicle rows, generated from vehicles.def, and their lookups. Code outside
// game/state/ finds a vehicle's body, icon, portal, icon choice or steering here and
// lists no vehicles of its own.
#pragma once

#include <span>

#include "engine/base/real.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/sprites/play.h"

namespace ritmo {

enum class Vehicle {
#define VEHICLE(name, number, body, icon, portal, choice, sheet, last, free_yscale, steering) name,
#include "game/state/vehicles.def"
#undef VEHICLE
};

enum class Steering { tap_standing, tap_air, hold, hold_standing };

struct VehicleRow {
    Vehicle vehicle;
    int number;
    int body, icon, portal;       // kinds; k::NONE for none
    double* (*choice)(Globals&);  // the icon kit's choice; nullptr for none
    int sheet;                    // the choices' sprite; k::NONE for none
    int last_choice;              // choices 1 .. last are frames 1 .. last of the sheet
    double free_yscale;           // 0: the runner's shape stays
    Steering steering;
};

// The sheet column names a sprite, or NONE.
namespace vehicle_sheets {
using namespace spr;
inline constexpr int NONE = k::NONE;
}  // namespace vehicle_sheets

inline constexpr VehicleRow vehicle_rows[] = {
#define CHOICE(name) [](Globals& g) -> double* { return &g.name[0]; }
#define NO_CHOICE nullptr
#define VEHICLE(name, number, body, icon, portal, choice, sheet, last, free_yscale, steering) \
    {Vehicle::name, number, k::body, k::icon, k::portal, choice, vehicle_sheets::sheet,       \
     last, free_yscale, Steering::steering},
#include "game/state/vehicles.def"
#undef VEHICLE
#undef NO_CHOICE
#undef CHOICE
};

inline std::span<const VehicleRow> vehicles() { return vehicle_rows; }

// The row of a vehicle.
constexpr const VehicleRow& vehicle_row(Vehicle v) {
    for (const VehicleRow& r : vehicle_rows)
        if (r.vehicle == v) return r;
    return vehicle_rows[0];
}

// The row whose body is `kind` (a body kind, not a descendant); nullptr for any other.
constexpr const VehicleRow* vehicle_of_body(int kind) {
    for (const VehicleRow& r : vehicle_rows)
        if (kind != k::NONE && r.body == kind) return &r;
    return nullptr;
}

// The first row of a vehicle number, as exact as the game compares it (within the
// real tolerance of a whole number); nullptr when no row has it. The rows without a
// number are never found.
inline const VehicleRow* vehicle_of_number(double number) {
    for (const VehicleRow& r : vehicle_rows)
        if (r.number != 0 && real_eq(number, r.number)) return &r;
    return nullptr;
}

}  // namespace ritmo
