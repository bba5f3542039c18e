/*
 * Maps theme indexes and palette entries, both held as doubles, to fixed colours. The two lookups
 * compare the value with each whole index through real_eq and return nothing when none matches, so
 * no value can read outside a table. Theme indexes count from 1 and palette entries from 0.
 * apply_theme_tint builds on the theme lookup and puts white in place of a missing colour.
 */
#include "game/visuals/theme_colours.h"

#include <array>

#include "engine/core/instance.h"
#include "engine/base/real.h"

namespace ritmo {

namespace {

// The position sets the index, one less than the number beside it: inserting or reordering a row
// would recolour every index after it.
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

// Splits red, green and blue from the high byte down: 0xFF8040 gives 255, 128, 64.
constexpr Colour rgb(std::uint32_t hex) {
    return make_colour_rgb(static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
                           static_cast<int>(hex & 0xFF));
}

// Entries 26 and 32 are the same green.
constexpr std::array<Colour, 48> tile_palette = {
    rgb(0xFFFFFF), rgb(0x400080), rgb(0x8000FF), rgb(0xFF0080), rgb(0xFF00FF), rgb(0xFF80FF), rgb(0x7D007D), rgb(0x400040),   // 0 to 7
    rgb(0x800080), rgb(0x800040), rgb(0x8080C0), rgb(0xFF80C0), rgb(0xC0C0C0), rgb(0x000040), rgb(0x0000A0), rgb(0x8080FF),   // 8 to 15
    rgb(0x0080C0), rgb(0x0080FF), rgb(0x408080), rgb(0x000080), rgb(0x0000FF), rgb(0x004080), rgb(0x00FFFF), rgb(0x80FFFF),   // 16 to 23
    rgb(0x808080), rgb(0x004040), rgb(0x008040), rgb(0x008080), rgb(0x00FF40), rgb(0x00FF80), rgb(0x808040), rgb(0x004000),   // 24 to 31
    rgb(0x008040), rgb(0x00FF00), rgb(0x80FF00), rgb(0x80FF80), rgb(0x808000), rgb(0x804000), rgb(0xFF8000), rgb(0xFF8040),   // 32 to 39
    rgb(0xFFFF00), rgb(0xFFFF80), rgb(0x000000), rgb(0x400000), rgb(0x800000), rgb(0x804040), rgb(0xFF0000), rgb(0xFF8080),   // 40 to 47
};

}  // namespace

std::optional<Colour> tile_palette_colour(double entry) {
    for (int i = 0; i < static_cast<int>(tile_palette.size()); ++i)
        if (real_eq(entry, i)) return tile_palette[i];
    return std::nullopt;
}

// Index 3 reads theme_table[2], red; index 0 matches no row and gives nothing.
std::optional<Colour> theme_colour(double index) {
    for (int i = 1; i <= static_cast<int>(theme_table.size()); ++i)
        if (real_eq(index, i)) return theme_table[i - 1];
    return std::nullopt;
}

// An unmatched index still writes both fields, so an earlier tint or transparency does not survive
// the call.
void apply_theme_tint(Instance& inst, double index) {
    inst.image_blend = theme_colour(index).value_or(c_white);
    inst.image_alpha = 1;
}

}  // namespace ritmo
