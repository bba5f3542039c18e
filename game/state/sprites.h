// game/state/sprites.h
// Sprite numbers by name: spr::S_CUBO and so on, every fragment of sprites.def at once
// (each fragment's header includes the one before it). A file that names the sprites of
// a few fragments includes those fragments' headers instead.
#pragma once

#include "game/state/sprites/bodies.h"

namespace ritmo::spr {
inline constexpr int count = end_of_bodies;
}  // namespace ritmo::spr
