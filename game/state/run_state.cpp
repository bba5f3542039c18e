#include "game/state/run_state.h"

#include "game/state/vehicles.h"

namespace ritmo {

// A vehicle without a number of its own is never the one g.playtes names.
bool vehicle_in_play(const Globals& g, Vehicle v) {
    const int number = vehicle_row(v).number;
    return number != 0 && real_eq(g.playtes, number);
}

}  // namespace ritmo
