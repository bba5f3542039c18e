// platform/sdl/png_file.h
// Screenshots as PNG files: 8-bit RGBA, compressed by libpng. No SDL here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ritmo {

// An image in memory, top row first, four bytes a pixel in the order red, green, blue, alpha.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    // Packed as red + 256*green + 65536*blue, like the game's colours; alpha apart.
    std::uint32_t rgb_at(int x, int y) const;
    std::uint8_t alpha_at(int x, int y) const;
};

// The whole file's bytes; empty for an image without pixels, with a size that does
// not match its buffer, or when libpng fails.
std::string encode_png(const RgbaImage& image);

// Writes through write_file_atomic, so a failed write leaves no half file. False with
// nothing written when encoding or writing fails.
bool write_png(const std::string& path, const RgbaImage& image);

}  // namespace ritmo
