// tools/picture.h
// What the review pictures of the tools share: a colour and a filled rectangle of an
// image, clipped to it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/png_file.h"

namespace ritmo {

struct Rgb {
    std::uint8_t r, g, b;
};

inline void fill_rect(RgbaImage& image, int x, int y, int w, int h, Rgb c) {
    for (int yy = std::max(0, y); yy < std::min(image.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(image.width, x + w); ++xx) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(yy) * image.width + xx) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
}

}  // namespace ritmo
