// game/visuals/theme_colours.h
// The twelve theme colours that the index g.color[0] selects, and the theme tint that
// theme-coloured objects take from it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/draw/colour.h"

namespace ritmo {

class Instance;

// The colour of theme index 1 to 12; nothing for 0 (no theme) or any other index.
std::optional<Colour> theme_colour(double index);

// The theme tint: the index's colour at full opacity, white for an index outside 1 to 12.
void apply_theme_tint(Instance& inst, double index);

}  // namespace ritmo
