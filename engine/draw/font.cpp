/*
 * Splits UTF-8 text into lines of code points, measures them and renders glyphs through FreeType,
 * and hands out fonts by index or name. Font::load returns a font even when loading fails: face_
 * then stays null and measurements come from fixed proportions of the pixel size. String widths
 * run from text_lines through pen_positions to kerning and advance, which fill the face's caches.
 * The face's lock is taken in pen_positions, has_glyph and render_glyph, and the helpers beneath
 * them rely on it being held.
 */
#include "engine/draw/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/io/file_system.h"
#include "engine/io/files.h"

#ifndef RITMO_DATA_DIR
#define RITMO_DATA_DIR "data"
#endif

namespace ritmo {

// ---------------------------------------------------------------------------
// Text decoding

std::u32string decode_utf8(std::string_view s) {
    constexpr char32_t replacement = 0xFFFD;
    std::u32string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only values past
        // U+10FFFF, so they reach the last branch together with stray continuation bytes, each
        // giving one replacement character.
        if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, cp = b0 & 0x1F;
        else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, cp = b0 & 0x0F;
        else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, cp = b0 & 0x07;
        else {
            out.push_back(replacement);
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and code points
        // past U+10FFFF, so every sequence accepted here is a real character.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 == 0xE0) lo = 0xA0;
        else if (b0 == 0xED) hi = 0x9F;
        else if (b0 == 0xF0) lo = 0x90;
        else if (b0 == 0xF4) hi = 0x8F;

        // j starts past the lead byte, so even a sequence broken at once moves reading forward and
        // the loop ends.
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(s[j]);
            if (b < lo || b > hi) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
            // sign.
            cp = (cp << 6) | (b & 0x3F);
            // The narrowed range applies to the second byte only; later ones may be any
            // continuation byte.
            lo = 0x80, hi = 0xBF;
        }
        // A broken sequence counts once and reading resumes at the byte that broke it,
        // which may start the next character.
        out.push_back(ok ? cp : replacement);
        i = j;
    }
    return out;
}

std::vector<std::u32string> text_lines(std::string_view utf8) {
    const std::u32string text = decode_utf8(utf8);
    // Starting with one line means empty text still counts as one empty line, and string_height
    // gives it a full line's height.
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // A backslash before anything but '#' is kept as an ordinary character.
        if (c == U'\\' && i + 1 < text.size() && text[i + 1] == U'#') {
            lines.back().push_back(U'#');
            ++i;
        } else if (c == U'#' || c == U'\n') {
            lines.emplace_back();
        } else if (c == U'\r') {
            // A CR LF pair is one break, so "a#b\r\nc" makes three lines.
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// ---------------------------------------------------------------------------
// FreeType face

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The font file's bytes, which FreeType reads from for as long as the face lives: read
    // by the engine's own reader, whose UTF-8 names reach every system's file calls, and
    // shared by every size loaded from the same file.
    std::shared_ptr<const std::string> bytes;
    bool has_kerning = false;
    // FreeType faces are not safe to use from two threads at once, and measuring fills
    // the caches below, so every use of the face takes this lock.
    mutable std::mutex lock;
    mutable std::unordered_map<char32_t, FT_UInt> glyph_index;
    mutable std::unordered_map<char32_t, double> advance;

    // The face goes before the library that made it, and bytes, being a member, outlives both
    // calls. The null checks let a Face abandoned halfway through Font::load clean up as well.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // The caller holds the lock. Index 0, FreeType's answer for a character the font lacks, is
    // cached like any other.
    FT_UInt index_of(char32_t c) const {
        auto it = glyph_index.find(c);
        if (it != glyph_index.end()) return it->second;
        const FT_UInt index = FT_Get_Char_Index(face, c);
        glyph_index.emplace(c, index);
        return index;
    }
};

namespace {

constexpr double fallback_advance_em = 0.6;
constexpr double fallback_line_em = 1.0;
constexpr double fallback_ascent_em = 0.8;

// Unhinted advances keep fractional widths, which are the same at every size and in
// every backend; light hinting only moves outlines vertically, so rendered glyphs still
// sit on these advances.
constexpr FT_Int32 measure_flags = FT_LOAD_NO_HINTING;
constexpr FT_Int32 render_flags = FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER;

// NaN, infinite and below-one sizes all become 1, so later scaling works with a finite positive
// number.
double usable_size(double pixel_size) {
    if (!std::isfinite(pixel_size) || pixel_size < 1) return 1;
    return pixel_size;
}

}  // namespace

Font::Font(double pixel_size)
    : pixel_size_(usable_size(pixel_size)),
      line_height_(pixel_size_ * fallback_line_em),
      ascent_(pixel_size_ * fallback_ascent_em) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::fallback(double pixel_size) {
    return std::shared_ptr<Font>(new Font(pixel_size));
}

namespace {

// The game loads a few sizes of each of its two files: one copy of a file's bytes serves
// them all, and goes once the last face made from it does.
std::shared_ptr<const std::string> font_file_bytes(const std::string& path) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::weak_ptr<const std::string>> files;
    // Held during the read too, so two threads asking for the same file do not both load it.
    std::lock_guard<std::mutex> hold(lock);
    // A path seen for the first time gets an empty weak pointer here, which locks to null and
    // leads to the read. A failed read leaves it empty, so the next request tries again.
    if (auto kept = files[path].lock()) return kept;
    std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*bytes));
    files[path] = shared;
    return shared;
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path, double pixel_size) {
    // Begins as a working fallback font, so every failure below can simply return it.
    std::shared_ptr<Font> font = fallback(pixel_size);
    auto face = std::make_unique<Face>();
    // The steps run in order and stop at the first failure. The size is passed in 64ths of a
    // point, and at 72 dpi a point is a pixel, so 12.5 pixels becomes 800.
    const char* failure = nullptr;
    if (FT_Init_FreeType(&face->library) != 0) failure = "FreeType did not start";
    else if (face->bytes = font_file_bytes(path); !face->bytes) failure = "not a readable font file";
    else if (FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte*>(face->bytes->data()),
                                static_cast<FT_Long>(face->bytes->size()), 0, &face->face) != 0)
        failure = "not a readable font file";
    else if (FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(font->pixel_size_ * 64)), 72, 72) != 0)
        failure = "the font has no usable size";
    if (failure) {
        std::fprintf(stderr, "ritmo: font '%s': %s; text is measured with plain metrics\n", path.c_str(), failure);
        return font;
    }

    FT_Face f = face->face;
    if (FT_IS_SCALABLE(f) && f->units_per_EM > 0) {
        // Design units to pixels, without rounding: a height of 2400 in a 2048-unit em at 16
        // pixels gives 18.75.
        const double scale = font->pixel_size_ / f->units_per_EM;
        font->line_height_ = f->height * scale;
        font->ascent_ = f->ascender * scale;
    } else {
        // Fonts of fixed bitmap sizes have no design units to scale, so the chosen size's metrics
        // are used, given in 64ths of a pixel.
        font->line_height_ = f->size->metrics.height / 64.0;
        font->ascent_ = f->size->metrics.ascender / 64.0;
    }
    face->has_kerning = FT_HAS_KERNING(f);
    // Attached only once everything has succeeded, since a non-null face_ tells the other methods
    // that FreeType can be used.
    font->face_ = std::move(face);
    return font;
}

// With a face, the caller must hold its lock, as this reads and fills the cache. A failed lookup
// is remembered as width 0 and not tried again.
double Font::advance(char32_t c) const {
    if (!face_) return pixel_size_ * fallback_advance_em;
    auto it = face_->advance.find(c);
    if (it != face_->advance.end()) return it->second;
    FT_Fixed value = 0;
    double width = 0;
    // With hinting off the advance comes back in 16.16 pixels.
    if (FT_Get_Advance(face_->face, face_->index_of(c), measure_flags, &value) == 0) width = value / 65536.0;
    face_->advance.emplace(c, width);
    return width;
}

// Also runs under the caller's lock. The result is in pixels, from unfitted 64ths: -32 pulls the
// right character half a pixel closer.
double Font::kerning(char32_t left, char32_t right) const {
    if (!face_ || !face_->has_kerning) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_->face, face_->index_of(left), face_->index_of(right), FT_KERNING_UNFITTED, &delta) != 0)
        return 0;
    return delta.x / 64.0;
}

std::vector<double> Font::pen_positions(std::u32string_view line) const {
    std::unique_lock<std::mutex> guard;
    // Taken once for the whole line. The mutex is not recursive, so kerning and advance must not
    // lock it themselves.
    if (face_) guard = std::unique_lock<std::mutex>(face_->lock);
    std::vector<double> pens;
    pens.reserve(line.size() + 1);
    double pen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Kerning shifts the pen before the position is recorded. With advances 10 and 9 and a
        // kerning of -1, the pens are 0, 9 and the end, 18.
        if (i > 0) pen += kerning(line[i - 1], line[i]);
        pens.push_back(pen);
        pen += advance(line[i]);
    }
    pens.push_back(pen);
    return pens;
}

// The last pen is the line's end, and it exists even for an empty line, so back() is valid.
double Font::line_width(std::u32string_view line) const { return pen_positions(line).back(); }

double Font::string_width(std::string_view utf8) const {
    double widest = 0;
    for (const std::u32string& line : text_lines(utf8)) widest = std::max(widest, line_width(line));
    return widest;
}

double Font::string_height(std::string_view utf8) const {
    // A trailing '#' opens another line and so adds to the height.
    return static_cast<double>(text_lines(utf8).size()) * line_height_;
}

bool Font::has_glyph(std::uint32_t codepoint) const {
    if (!face_) return false;
    std::lock_guard<std::mutex> guard(face_->lock);
    return face_->index_of(codepoint) != 0;
}

bool Font::render_glyph(std::uint32_t codepoint, GlyphBitmap& out) const {
    // Cleared first, so a failed call leaves no glyph from an earlier one behind.
    out = GlyphBitmap{};
    if (!face_) return false;
    std::lock_guard<std::mutex> guard(face_->lock);
    FT_Face f = face_->face;
    // A character the font lacks has index 0 and loads the font's missing-glyph shape; has_glyph
    // tells the two apart.
    if (FT_Load_Glyph(f, face_->index_of(codepoint), render_flags) != 0) return false;
    // The slot belongs to the face and is overwritten by the next load, so its pixels are copied
    // out while the lock is held.
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap passes whatever its mode, so a space still succeeds and reports its advance.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.width > 0)
        return false;

    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearing_x = slot->bitmap_left;
    out.bearing_y = slot->bitmap_top;
    // The unhinted advance in 16.16 pixels, in keeping with the unhinted widths used for
    // measuring.
    out.advance = slot->linearHoriAdvance / 65536.0;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // A negative pitch means the rows are stored bottom row first.
    for (int y = 0; y < out.height; ++y) {
        const int stored = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(stored) * std::abs(bitmap.pitch);
        for (int x = 0; x < out.width; ++x) {
            // Mono rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads
            // byte 1, bit 5.
            const std::uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                           ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                           : row[x];
            out.coverage[static_cast<std::size_t>(y) * out.width + x] = value;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Registry

FontRegistry::FontRegistry() : FontRegistry(std::string(RITMO_DATA_DIR) + "/fonts") {}

FontRegistry::FontRegistry(std::string font_dir)
    : font_dir_(std::move(font_dir)), fallback_(Font::fallback(12)) {}

// The index is the font's position in fonts_, and a file that fails to load still takes one, with
// fallback metrics. When a name is repeated, try_emplace keeps the first entry, so the later font
// is reachable only by its index.
int FontRegistry::add(std::string name, std::string file, double size) {
    std::filesystem::path path = file_system::native_path(file);
    if (path.is_relative()) path = file_system::native_path(font_dir_) / path;
    const int index = static_cast<int>(fonts_.size());
    fonts_.push_back(Font::load(file_system::utf8_name(path), size));
    by_name_.try_emplace(std::move(name), index);
    return index;
}

int FontRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

// Null for an index out of range, including the -1 that find returns for an unknown name. The
// registry keeps ownership of the font.
const Font* FontRegistry::get(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= fonts_.size()) return nullptr;
    return fonts_[static_cast<std::size_t>(index)].get();
}

// For callers that need some font to measure with: an unknown index gets the 12-pixel fallback.
const Font& FontRegistry::get_or_fallback(int index) const {
    const Font* font = get(index);
    return font ? *font : *fallback_;
}

}  // namespace ritmo
