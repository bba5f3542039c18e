// tests/platform/sdl/png_reader.h
// Reads back the PNG files our encoder writes (RGBA, no filtering, stored deflate
// blocks), checking every chunk's CRC on the way. Anything else is refused: the tests
// use it only on our own files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/png_file.h"

namespace ritmo::testing {

inline std::uint32_t be32(const std::string& s, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// False with the reason in `why` when the bytes are not such a file.
inline bool read_our_png(const std::string& file, RgbaImage& out, std::string& why) {
    if (file.size() < 8 || file.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return why = "signature", false;
    std::size_t at = 8;
    std::string idat;
    int w = 0, h = 0;
    bool ended = false;
    while (at + 12 <= file.size() && !ended) {
        const std::uint32_t len = be32(file, at);
        if (at + 12 + len > file.size()) return why = "chunk past the end", false;
        const std::string type = file.substr(at + 4, 4);
        const std::string body = file.substr(at + 8, len);
        const std::string typed_body = file.substr(at + 4, 4 + len);
        if (png_crc32(reinterpret_cast<const std::uint8_t*>(typed_body.data()), typed_body.size()) != be32(file, at + 8 + len))
            return why = "bad CRC in " + type, false;
        if (type == "IHDR") {
            w = static_cast<int>(be32(body, 0));
            h = static_cast<int>(be32(body, 4));
            if (body.substr(8, 5) != std::string("\x08\x06\x00\x00\x00", 5)) return why = "not 8-bit RGBA", false;
        } else if (type == "IDAT") {
            idat += body;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended) return why = "no IEND", false;
    if (idat.size() < 6 || static_cast<unsigned char>(idat[0]) != 0x78 || ((static_cast<unsigned char>(idat[0]) << 8) | static_cast<unsigned char>(idat[1])) % 31 != 0)
        return why = "zlib header", false;
    std::string raw;
    std::size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > idat.size()) return why = "deflate block past the end", false;
        const unsigned char head = static_cast<unsigned char>(idat[p]);
        last = head & 1;
        if ((head >> 1) != 0) return why = "not a stored block", false;
        const unsigned len = static_cast<unsigned char>(idat[p + 1]) | (static_cast<unsigned char>(idat[p + 2]) << 8);
        const unsigned nlen = static_cast<unsigned char>(idat[p + 3]) | (static_cast<unsigned char>(idat[p + 4]) << 8);
        if ((len ^ 0xFFFF) != nlen) return why = "stored length check", false;
        raw += idat.substr(p + 5, len);
        p += 5 + len;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    if (p + 4 > idat.size() || be32(idat, p) != ((b << 16) | a)) return why = "adler32", false;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    if (raw.size() != (row + 1) * static_cast<std::size_t>(h)) return why = "image data size", false;
    out = RgbaImage(w, h);
    for (int y = 0; y < h; ++y) {
        if (raw[static_cast<std::size_t>(y) * (row + 1)] != 0) return why = "filtered row", false;
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1) + 1), row,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return true;
}

}  // namespace ritmo::testing
