/*
 * Reads single pixels from an RGBA buffer and packs a whole image into PNG bytes in memory first,
 * so that write_png goes to the disk only once encoding has succeeded.
 */
#include "platform/sdl/png_file.h"

#include <png.h>

#include "engine/io/files.h"

namespace ritmo {

std::uint32_t RgbaImage::rgb_at(int x, int y) const {
    // Outside the image the result is 0, which a caller cannot tell from a black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16);
}

std::uint8_t RgbaImage::alpha_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
}

std::string encode_png(const RgbaImage& image) {
    // libpng gets a bare pointer to the pixels, so a buffer shorter than width * height * 4 would
    // be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Asked once for the size, then written into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr) || size == 0) {
        png_image_free(&png);
        return {};
    }
    std::string out(size, '\0');
    const bool ok = png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr);
    png_image_free(&png);
    if (!ok) return {};
    // The second call sets size to the bytes it wrote, so the string is cut to the finished file.
    out.resize(size);
    return out;
}

bool write_png(const std::string& path, const RgbaImage& image) {
    const std::string bytes = encode_png(image);
    return !bytes.empty() && write_file_atomic(path, bytes);
}

}  // namespace ritmo
