// game/visuals/theme_colours.h
// The twelve theme colours that the index g.color[0] selects, the theme tint that
// theme-coloured objects take from it, and the 48-entry tile palette.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/draw/colour.h"

namespace ritmo {

class Instance;

// The colour of theme index 1 to 12; nothing for 0 (no theme) or any other index.
std::optional<Colour> theme_colour(double index);

// The colour of tile palette entry 0 to 47 (g.color[1] and g.color[2] select two);
// nothing for any other entry.
std::optional<Colour> tile_palette_colour(double entry);

// The theme tint: the index's colour at full opacity, white for an index outside 1 to 12.
void apply_theme_tint(Instance& inst, double index);

}  // namespace ritmo
