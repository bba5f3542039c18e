#include "game/visuals/o_cube_primario.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/sprites/play.h"

namespace ritmo {

namespace {

// A new icon's size, which no transform accepts: it keeps scale 1 until its first end
// of step.
constexpr double icon_size_at_creation = 0.2;
// The fourth special holds a pose while the cube rises or dashes and animates only in
// normal motion.
constexpr double posing_special = 4000;

}  // namespace

void O_CUBE_PRIMARIO::on_create() {
    sprite_index = spr::S_PLAYER_01;
    tamano = icon_size_at_creation;
    follow(k::object294);
    transform(IconMirror::both);
    const double choice = globals_of(*this).cubosnew[0];
    if (real_eq(choice, posing_special)) return;
    const auto p = cube_picture(choice);
    if (!p) return;
    if (p->frame) {
        // Only the frame: the step makes it still.
        image_index = *p->frame;
        return;
    }
    // A special starts its animation from its first frame here, and only here.
    sprite_index = p->sprite;
    image_speed = p->speed;
    image_index = 0;
}

void O_CUBE_PRIMARIO::on_step() {
    const Globals& g = globals_of(*this);
    show_chosen_cube(*this, g.cubosnew[0], g.modo[0]);
}

void O_CUBE_PRIMARIO::on_end_step() {
    take_angle();
    take_size();
    follow(k::object294);
    transform(IconMirror::both);
    // Into one turn: the body keeps its angle within a turn either way, so this ends
    // above 0 and at most 360 and draws the same rotation.
    if (image_angle < 360) image_angle += 360;
    if (image_angle > 360) image_angle -= 360;
}

void reset_cube_icon_on_release(World& w) {
    w.with(k::O_CUBE_PRIMARIO, [](Instance& icon) {
        icon.sprite_index = spr::S_PLAYER_01;
        icon.image_index = 1;
        icon.image_speed = -1;
    });
}

}  // namespace ritmo
