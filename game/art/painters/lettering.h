// game/art/painters/lettering.h
// Words painted into sprites (titles, the splash): the game's own TrueType fonts,
// rendered by FreeType into a canvas, sized to fit the box they are given.
#pragma once

#include <string_view>

#include "game/art/painters/canvas.h"

namespace ritmo::paint {

enum class Face { regular, bold };

// Paints one line centred on (cx, cy), at `height` pixels per em or smaller so that it
// fits `max_width`; a shadow offset of 0 paints none. Without the font file nothing is
// painted (the sprite keeps its other shapes).
void lettering(Canvas& c, std::string_view utf8, double cx, double cy, double height, double max_width, Rgba colour,
               Face face = Face::bold, double shadow = 0);

}  // namespace ritmo::paint
