#include "game/art/painters/lettering.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/draw/font.h"
#include "game/state/assets.h"

namespace ritmo::paint {

namespace {

// Fonts by face and whole pixel size, loaded on first use and kept: sprites are painted
// once each, but a title with two frames asks for the same size twice.
const Font& font_at(Face face, int size) {
    static std::map<std::pair<Face, int>, std::shared_ptr<Font>> fonts;
    auto& f = fonts[{face, size}];
    if (!f) {
        const char* file = face == Face::bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
        f = Font::load(data_folder() + file, size);
    }
    return *f;
}

void paint_line(Canvas& c, const Font& font, const std::u32string& line, double left, double baseline, Rgba colour) {
    const std::vector<double> pens = font.pen_positions(line);
    GlyphBitmap g;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!font.render_glyph(line[i], g)) continue;
        const int x0 = static_cast<int>(std::lround(left + pens[i])) + g.bearing_x;
        const int y0 = static_cast<int>(std::lround(baseline)) - g.bearing_y;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const std::uint8_t cover = g.coverage[static_cast<std::size_t>(y) * g.width + x];
                c.put(x0 + x, y0 + y, colour, cover / 255.0);
            }
    }
}

}  // namespace

void lettering(Canvas& c, std::string_view utf8, double cx, double cy, double height, double max_width, Rgba colour,
               Face face, double shadow) {
    const std::u32string line = decode_utf8(utf8);
    int size = std::max(4, static_cast<int>(height));
    const Font* font = &font_at(face, size);
    if (!font->is_loaded()) return;
    while (size > 4 && font->line_width(line) > max_width) {
        size = std::max(4, static_cast<int>(size * std::min(0.95, max_width / font->line_width(line))));
        font = &font_at(face, size);
    }
    const double left = cx - font->line_width(line) / 2;
    // The line's box centred: the ascent above the baseline, the rest of the line below.
    const double baseline = cy - font->line_height() / 2 + font->ascent();
    if (shadow != 0) paint_line(c, *font, line, left + shadow, baseline + shadow, rgba(0, 0, 0, colour.a * 3 / 4));
    paint_line(c, *font, line, left, baseline, colour);
}

}  // namespace ritmo::paint
