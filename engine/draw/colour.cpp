/*
 * Blends packed colours and converts hue, saturation and value into them. Inputs are first brought
 * into range, the arithmetic is done in doubles, and round_channel turns each result into a whole
 * channel before make_colour_rgb packs it.
 */
#include "engine/draw/colour.h"

#include <cmath>

#include "engine/base/portable_math.h"

namespace ritmo {

namespace {

int round_channel(double v) {
    if (!(v > 0)) return 0;  // also catches NaN
    if (v >= 255) return 255;
    return static_cast<int>(std::lround(v));
}

double clamp_unit(double t) {
    if (!(t > 0)) return 0;
    return t > 1 ? 1 : t;
}

}  // namespace

Colour merge_colour(Colour a, Colour b, double t) {
    t = clamp_unit(t);
    // Halves round away from zero: 0 to 255 at t = 0.5 gives 127.5, stored as 128. A NaN t has
    // become 0 by now, so it yields a.
    auto mix = [t](int x, int y) { return round_channel(x + (y - x) * t); };
    return make_colour_rgb(mix(colour_red(a), colour_red(b)), mix(colour_green(a), colour_green(b)),
                           mix(colour_blue(a), colour_blue(b)));
}

Colour make_colour_hsv(double h, double s, double v) {
    const double sat = clamp_unit(s / 255.0);
    const double val = clamp_unit(v / 255.0);
    double turn = std::isfinite(h) ? math::fmod(h / 255.0, 1.0) : 0.0;
    if (turn < 0) turn += 1.0;

    // Six sectors of the hue circle; within each, one channel rises or falls.
    const double sector = turn * 6.0;
    // A tiny negative turn plus 1 can round to exactly 1, making sector 6; the remainder takes
    // that back to sector 0, red.
    const int i = static_cast<int>(sector) % 6;
    const double f = sector - std::floor(sector);
    const double p = val * (1 - sat);
    const double q = val * (1 - sat * f);
    const double r = val * (1 - sat * (1 - f));
    double red = 0, green = 0, blue = 0;
    switch (i) {
        case 0: red = val, green = r, blue = p; break;
        case 1: red = q, green = val, blue = p; break;
        case 2: red = p, green = val, blue = r; break;
        case 3: red = p, green = q, blue = val; break;
        case 4: red = r, green = p, blue = val; break;
        default: red = val, green = p, blue = q; break;
    }
    return make_colour_rgb(round_channel(red * 255), round_channel(green * 255), round_channel(blue * 255));
}

}  // namespace ritmo
