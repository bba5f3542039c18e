// game/art/painters/named.h
// Painters made for one sprite each, looked up by the painter's exact name in
// painters.def. They come before the looks chosen by words in the name.
#pragma once

#include <string_view>

#include "engine/draw/sprites.h"
#include "game/art/painters/canvas.h"

namespace ritmo::paint {

// True when `painter` has a painter of its own, which then painted the frame.
bool paint_named(std::string_view painter, const SpriteInfo& sprite, int frame, Canvas& canvas);

}  // namespace ritmo::paint
