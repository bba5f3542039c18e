#include "game/visuals/theme_colours.h"

#include <array>

#include "engine/core/instance.h"
#include "engine/base/real.h"

namespace ritmo {

namespace {

constexpr std::array<Colour, 12> theme_table = {
    make_colour_rgb(255, 255, 255),   // 1 white
    make_colour_rgb(128, 128, 128),   // 2 grey
    make_colour_rgb(255, 0, 0),       // 3 red
    make_colour_rgb(0, 0, 255),       // 4 blue
    make_colour_rgb(0, 128, 0),       // 5 green
    make_colour_rgb(255, 0, 255),     // 6 magenta
    make_colour_rgb(128, 0, 128),     // 7 purple
    make_colour_rgb(255, 255, 0),     // 8 yellow
    make_colour_rgb(128, 0, 0),       // 9 maroon
    make_colour_rgb(0, 255, 255),     // 10 cyan
    make_colour_rgb(0, 255, 0),       // 11 bright green
    make_colour_rgb(109, 73, 254),    // 12 violet blue
};

}  // namespace

std::optional<Colour> theme_colour(double index) {
    for (int i = 1; i <= static_cast<int>(theme_table.size()); ++i)
        if (real_eq(index, i)) return theme_table[i - 1];
    return std::nullopt;
}

void apply_theme_tint(Instance& inst, double index) {
    inst.image_blend = theme_colour(index).value_or(c_white);
    inst.image_alpha = 1;
}

}  // namespace ritmo
