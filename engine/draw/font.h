// engine/draw/font.h
// TrueType fonts from data/fonts/, measured with FreeType so that text is the same size
// in every backend and in tests. A font that cannot be loaded still measures text, with
// plain metrics, so a missing file changes the layout but never stops the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ritmo {

// One glyph as 8-bit coverage, for a backend to turn into a texture.
struct GlyphBitmap {
    int width = 0, height = 0;
    int bearing_x = 0;     // from the pen position to the bitmap's left column
    int bearing_y = 0;     // from the baseline up to the bitmap's top row
    double advance = 0;    // pen movement to the next glyph, kerning aside
    std::vector<std::uint8_t> coverage;   // width * height, top row first
};

// UTF-8 to code points. Each invalid byte, and each valid start of a sequence that is
// cut short, reads as U+FFFD.
std::u32string decode_utf8(std::string_view utf8);

// Drawn text split into lines: '#' breaks a line, "\#" is a literal '#', and a newline
// character ("\n", "\r\n" or "\r") breaks one too. Always at least one line.
std::vector<std::u32string> text_lines(std::string_view utf8);

class Font {
public:
    // Never null. A file that FreeType cannot open gives a font with plain metrics
    // (is_loaded() false) and one line on stderr. pixel_size is the em size in pixels.
    static std::shared_ptr<Font> load(const std::string& path, double pixel_size);
    // Plain metrics without a file: every character is 0.6 em wide, a line is 1 em.
    static std::shared_ptr<Font> fallback(double pixel_size);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool is_loaded() const { return face_ != nullptr; }
    double pixel_size() const { return pixel_size_; }

    // Widest line, in pixels at scale 1.
    double string_width(std::string_view utf8) const;
    // Lines times the line height.
    double string_height(std::string_view utf8) const;
    // Distance from one baseline to the next.
    double line_height() const { return line_height_; }
    // Distance from the top of a line down to its baseline.
    double ascent() const { return ascent_; }

    // Width of one line already split by text_lines.
    double line_width(std::u32string_view line) const;
    // Pen position of each glyph of one line, kerning included, plus one last entry for
    // the line's width. A backend places glyphs with this so that drawing matches measuring.
    std::vector<double> pen_positions(std::u32string_view line) const;

    // Coverage of one glyph at this font's size. False for a font without a file or a
    // glyph FreeType cannot render; a code point the font lacks renders its missing-glyph box.
    bool render_glyph(std::uint32_t codepoint, GlyphBitmap& out) const;
    // Whether the font's file has a glyph of its own for the code point (false without a file).
    bool has_glyph(std::uint32_t codepoint) const;

private:
    struct Face;   // FreeType stays out of this header

    explicit Font(double pixel_size);

    double advance(char32_t c) const;
    double kerning(char32_t left, char32_t right) const;

    double pixel_size_;
    double line_height_;
    double ascent_;
    std::unique_ptr<Face> face_;
};

// The game's fonts by name. Relative file names are looked up in the font folder
// (data/fonts/ by default).
class FontRegistry {
public:
    FontRegistry();
    explicit FontRegistry(std::string font_dir);

    // Returns the new font's index; loading failures fall back as Font::load does.
    int add(std::string name, std::string file, double size);
    // -1 when no font has that name; with two of one name, the first added.
    int find(std::string_view name) const;
    // nullptr when the index is out of range (-1 included).
    const Font* get(int index) const;
    // For measuring text whose font may be unset: an unknown index measures with plain
    // metrics at 12 pixels.
    const Font& get_or_fallback(int index) const;

    std::size_t size() const { return fonts_.size(); }
    const std::string& font_dir() const { return font_dir_; }

private:
    std::string font_dir_;
    std::vector<std::shared_ptr<const Font>> fonts_;
    std::unordered_map<std::string, int> by_name_;
    std::shared_ptr<const Font> fallback_;
};

}  // namespace ritmo
