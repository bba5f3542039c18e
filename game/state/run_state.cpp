#include "game/state/run_state.h"

#include "game/state/vehicles.h"

namespace ritmo {

bool vehicle_in_play(const Globals& g, Vehicle v) { return real_eq(g.playtes, vehicle_row(v).number); }

}  // namespace ritmo
