#include "game/visuals/o_wave_primario.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/bodies.h"

namespace ritmo {

namespace {

// Made at the normal size whatever the body's is; the size step takes the body's from
// the next phase on.
constexpr double icon_size_at_creation = 0.5;
constexpr int wave_vehicle_number = 5;

}  // namespace

// The icon stays where the body made it until its first phase: no follow here.
void O_WAVE_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_05;
    take_angle();
    tamano = icon_size_at_creation;
    transform(IconMirror::none);
    take_picture(wave_vehicle_number, globals_of(*this).wavesnew[0]);
}

void O_WAVE_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    if (real_eq(globals_of(*this).pause, 0)) follow(k::O_PLAYER_05);
}

void O_WAVE_PRIMARIO::on_step() {
    take_picture(wave_vehicle_number, globals_of(*this).wavesnew[0]);
    take_angle();
    take_size();
    // A body the pause holds asleep still counts: no icon goes during a pause.
    if (follow_or_remove(k::O_PLAYER_05)) return;
    transform(IconMirror::none);
}

void O_WAVE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_05);
}

}  // namespace ritmo
