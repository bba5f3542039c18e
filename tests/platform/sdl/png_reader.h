// tests/platform/sdl/png_reader.h
// Reads a PNG file's pixels back through libpng, as 8-bit RGBA.
#pragma once

#include <png.h>

#include <string>

#include "platform/sdl/png_file.h"

namespace ritmo::testing {

// False with the reason in `why` when the bytes are not a PNG file libpng can read.
inline bool read_png(const std::string& file, RgbaImage& out, std::string& why) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return why = png.message, false;
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        why = png.message;
        png_image_free(&png);
        return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace ritmo::testing
