// platform/sdl/png_file.h
// Screenshots as PNG files, written by our own small encoder: 8-bit RGBA, no filtering,
// and the image data kept in stored (uncompressed) deflate blocks, so no compression
// library is needed. The files are larger than a compressor would make them and every
// viewer reads them. No SDL here.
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

std::uint32_t png_crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// The whole file's bytes; empty for an image without pixels or with a size that does
// not match its buffer.
std::string encode_png(const RgbaImage& image);

// Writes through write_file_atomic, so a failed write leaves no half file. False with
// nothing written when encoding or writing fails.
bool write_png(const std::string& path, const RgbaImage& image);

}  // namespace ritmo
