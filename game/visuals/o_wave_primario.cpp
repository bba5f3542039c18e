#include "game/visuals/o_wave_primario.h"

#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds.h"

namespace ritmo {

namespace {

// Made at the normal size whatever the body's is; the size step takes the body's from
// the next phase on.
constexpr double icon_size_at_creation = 0.5;
constexpr int last_wave_choice = 15;

}  // namespace

std::optional<int> wave_picture(double choice) {
    const double whole = std::round(choice);
    if (!real_eq(choice, whole) || whole < 1 || whole > last_wave_choice) return std::nullopt;
    return static_cast<int>(whole);
}

// The icon stays where the body made it until its first phase: no follow here.
void O_WAVE_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_05;
    take_angle();
    tamano = icon_size_at_creation;
    transform(IconMirror::none);
    take_picture();
}

void O_WAVE_PRIMARIO::on_begin_step() {
    take_angle();
    take_size();
    if (real_eq(globals_of(*this).pause, 0)) follow(k::O_PLAYER_05);
}

void O_WAVE_PRIMARIO::on_step() {
    take_picture();
    take_angle();
    take_size();
    // A body the pause holds asleep still counts: no icon goes during a pause.
    if (!world().exists_including_inactive(k::O_PLAYER_05)) {
        destroy();
        return;
    }
    follow(k::O_PLAYER_05);
    transform(IconMirror::none);
}

void O_WAVE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(k::O_PLAYER_05);
}

// A choice the pictures do not hold keeps the frame it shows; it never animates.
void O_WAVE_PRIMARIO::take_picture() {
    if (const auto frame = wave_picture(globals_of(*this).wavesnew[0])) image_index = *frame;
    image_speed = 0;
}

}  // namespace ritmo
