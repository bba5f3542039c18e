/*
 * Gives the two floor pieces their picture, scale and solidity at creation.
 */
#include "game/beatgame/floors.h"

#include "game/beatgame/beat.h"
#include "game/state/assets.h"
#include "game/state/sprites/beatgame.h"

namespace ritmo {

void O_BLOCK_01::on_create() {
    sprite_index = spr::S_BLOCK_01;
    image_xscale = 20;
    image_yscale = 3.8;
    image_angle = 0;
    solid = true;
}

inline constexpr double edge_floor_top = 1100;

// The y given at creation is overwritten here; x is kept, so the creator chooses it.
void O_EDGE_FLOOR::on_create() {
    sprite_index = spr::S_EDGE_FLOOR;
    image_xscale = beat::field_width / 100;
    y = edge_floor_top;
    solid = true;
    visible = false;
}

}  // namespace ritmo
