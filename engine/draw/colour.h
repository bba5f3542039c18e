// engine/draw/colour.h
// Colours in the game's own packing: red in the low byte, then green, then blue
// (red + 256*green + 65536*blue). Handlers pass these numbers around as values, store
// them in fields and compare them, so the packing is part of the game's behaviour.
#pragma once

#include <cstdint>

namespace ritmo {

using Colour = std::uint32_t;

constexpr int clamp_channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

constexpr Colour make_colour_rgb(int r, int g, int b) {
    return static_cast<Colour>(clamp_channel(r)) | (static_cast<Colour>(clamp_channel(g)) << 8) |
           (static_cast<Colour>(clamp_channel(b)) << 16);
}

constexpr int colour_red(Colour c) { return static_cast<int>(c & 0xFFu); }
constexpr int colour_green(Colour c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int colour_blue(Colour c) { return static_cast<int>((c >> 16) & 0xFFu); }

// Channel by channel, a at t = 0 and b at t = 1; t outside [0, 1] is held to the ends.
Colour merge_colour(Colour a, Colour b, double t);

// Hue, saturation and value each in 0..255 (a hue of 255 is a full turn back to red).
Colour make_colour_hsv(double h, double s, double v);

inline constexpr Colour c_aqua = make_colour_rgb(0, 255, 255);
inline constexpr Colour c_black = make_colour_rgb(0, 0, 0);
inline constexpr Colour c_blue = make_colour_rgb(0, 0, 255);
inline constexpr Colour c_dkgray = make_colour_rgb(64, 64, 64);
inline constexpr Colour c_fuchsia = make_colour_rgb(255, 0, 255);
inline constexpr Colour c_gray = make_colour_rgb(128, 128, 128);
inline constexpr Colour c_green = make_colour_rgb(0, 128, 0);
inline constexpr Colour c_lime = make_colour_rgb(0, 255, 0);
inline constexpr Colour c_ltgray = make_colour_rgb(192, 192, 192);
inline constexpr Colour c_maroon = make_colour_rgb(128, 0, 0);
inline constexpr Colour c_navy = make_colour_rgb(0, 0, 128);
inline constexpr Colour c_olive = make_colour_rgb(128, 128, 0);
inline constexpr Colour c_orange = make_colour_rgb(255, 160, 64);
inline constexpr Colour c_purple = make_colour_rgb(128, 0, 128);
inline constexpr Colour c_red = make_colour_rgb(255, 0, 0);
inline constexpr Colour c_silver = make_colour_rgb(192, 192, 192);
inline constexpr Colour c_teal = make_colour_rgb(0, 128, 128);
inline constexpr Colour c_white = make_colour_rgb(255, 255, 255);
inline constexpr Colour c_yellow = make_colour_rgb(255, 255, 0);

}  // namespace ritmo
