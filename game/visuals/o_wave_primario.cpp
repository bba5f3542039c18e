#include "game/visuals/o_wave_primario.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"
#include "game/state/run_state.h"
#include "game/state/vehicles.h"

namespace ritmo {

namespace {

// Made at the normal size whatever the body's is; the size step takes the body's from
// the next phase on.
constexpr double icon_size_at_creation = 0.5;

}  // namespace

// The icon stays where the body made it until its first phase: no follow here.
void O_WAVE_PRIMARIO::on_create() {
    sprite_index = vehicle_row(Vehicle::wave).sheet;
    take_angle();
    tamano = icon_size_at_creation;
    transform(IconMirror::none);
    take_picture(Vehicle::wave);
}

void O_WAVE_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    if (not_paused(globals_of(*this))) follow(Vehicle::wave);
}

void O_WAVE_PRIMARIO::on_step() {
    take_picture(Vehicle::wave);
    take_angle();
    take_size();
    // A body the pause holds asleep still counts: no icon goes during a pause.
    if (follow_or_remove(Vehicle::wave)) return;
    transform(IconMirror::none);
}

void O_WAVE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(Vehicle::wave);
}

}  // namespace ritmo
