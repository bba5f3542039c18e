/*
 * Checks text measuring, UTF-8 decoding, glyph rendering and the font registry. Font::load() gives
 * a font even when the file is missing or damaged: a fallback with plain metrics, which
 * is_loaded() tells apart from a real face. A text is decoded and split into lines; string_width()
 * is the width of the widest line and string_height() the number of lines times the line height.
 * FontRegistry gives each font a number that can be found by name.
 */
#include "engine/draw/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ritmo {
namespace {

const std::string sans = std::string(RITMO_DATA_DIR) + "/fonts/DejaVuSans.ttf";
const std::string sans_bold = std::string(RITMO_DATA_DIR) + "/fonts/DejaVuSans-Bold.ttf";

class DrawFont : public ::testing::Test {
protected:
    std::shared_ptr<Font> font = Font::load(sans, 16);
    // Loading a missing file yields a fallback and not a null pointer, so without this check the
    // tests would go on to measure the wrong metrics. A fatal failure here keeps the test body
    // from running.
    void SetUp() override { ASSERT_TRUE(font->is_loaded()) << sans; }
};

TEST_F(DrawFont, WidthOfATextIsTheSumOfItsGlyphsApartFromKerning) {
    // The half-pixel tolerance leaves room for slight kerning between the two characters.
    for (const char* pair : {"ab", "xy", "11", "  "}) {
        const std::string a(1, pair[0]), b(1, pair[1]);
        EXPECT_NEAR(font->string_width(pair), font->string_width(a) + font->string_width(b), 0.5) << pair;
    }
    EXPECT_GT(font->string_width("a"), 0);
    EXPECT_EQ(font->string_width(""), 0);
    // The face has a kerning table, and "AV" is the classic pair it tightens.
    EXPECT_LT(font->string_width("AV"), font->string_width("A") + font->string_width("V") - 0.1);
}

TEST_F(DrawFont, MetricsScaleWithTheSize) {
    auto big = Font::load(sans, 32);
    // The tight tolerance calls for fractional advances; widths rounded to whole pixels need not
    // double with the size.
    EXPECT_NEAR(big->string_width("ritmo"), 2 * font->string_width("ritmo"), 0.01);
    EXPECT_NEAR(big->line_height(), 2 * font->line_height(), 0.01);
    EXPECT_GT(font->line_height(), 16);
    EXPECT_GT(font->ascent(), 0);
    EXPECT_LT(font->ascent(), font->line_height());
    EXPECT_GT(Font::load(sans_bold, 16)->string_width("ritmo"), font->string_width("ritmo"));
}

TEST_F(DrawFont, HashBreaksLinesAndBackslashHashIsALiteral) {
    const double lh = font->line_height();
    struct Case { const char* text; double width; double lines; };
    // line_width() measures its characters without splitting, so it gives the expected width where
    // # is literal. Breaks separate lines, so "##" has three empty ones and "" still has one. A
    // backslash not followed by # stays in the text, and "\r\n" counts as a single break.
    for (auto [text, width, lines] :
         {Case{"abc#a", font->string_width("abc"), 2}, {"a#abc", font->string_width("abc"), 2},
          {"a#b#c", font->string_width("b"), 3}, {"##", 0, 3}, {"", 0, 1}, {"#", 0, 2},
          {"a\\#b", font->line_width(U"a#b"), 1}, {"\\#", font->line_width(U"#"), 1},
          {"a\\b", font->line_width(U"a\\b"), 1}, {"end\\", font->line_width(U"end\\"), 1},
          {"one\ntwo", font->string_width("one"), 2}, {"one\r\ntwo", font->string_width("one"), 2}}) {
        EXPECT_NEAR(font->string_width(text), width, 1e-9) << text;
        EXPECT_NEAR(font->string_height(text), lines * lh, 1e-9) << text;
    }
    EXPECT_EQ(text_lines("a\\#b#c"), (std::vector<std::u32string>{U"a#b", U"c"}));
}

TEST_F(DrawFont, MultiByteCharacterIsOneGlyph) {
    EXPECT_EQ(decode_utf8("ñ"), U"ñ");
    EXPECT_NEAR(font->string_width("ñ"), font->line_width(U"ñ"), 1e-9);
    EXPECT_NEAR(font->string_width("año"), font->string_width("a") + font->string_width("ñ") + font->string_width("o"),
                0.5);
    // Two bytes, one glyph about as wide as an n, not two replacement boxes.
    EXPECT_NEAR(font->string_width("ñ"), font->string_width("n"), 0.5);
}

TEST(DrawTextDecoding, DecodesUtf8AndReplacesEachBrokenPiece) {
    struct Case { std::string bytes; std::u32string decoded; };
    // A valid sequence cut short gives one U+FFFD for the whole piece, as E2 82 does. Bytes that
    // can't form a valid sequence give one each, so the surrogate ED A0 80 gives three. The
    // literal before "a" is split because the hex escape would otherwise take in the letter, and
    // the last case passes a length of 3 to keep its zero byte.
    for (const auto& [bytes, decoded] : std::vector<Case>{
             {"abc", U"abc"},
             {"\xE2\x82\xAC", U"\u20AC"},
             {"\xF0\x9F\x98\x80", U"\U0001F600"},
             {"\xFF", U"\uFFFD"},
             {"a\xE2\x82", U"a\uFFFD"},           // cut short at the end
             {"\xE2\x82" "a", U"\uFFFDa"},         // cut short by a plain character
             {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong '/'
             {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},   // a surrogate
             {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},   // past U+10FFFF
             {"\x80#", U"\uFFFD#"},
             {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
         }) {
        EXPECT_EQ(decode_utf8(bytes), decoded) << ::testing::PrintToString(bytes);
    }
}

TEST_F(DrawFont, AnyBytesMeasureWithoutCrashing) {
    std::string every;
    // The 256 values include zero, '#', '\r' and '\n' as well as stray lead and continuation
    // bytes, so one string meets line breaks and decoding errors together.
    for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
    EXPECT_GT(font->string_width(every), 0);
    EXPECT_GE(font->string_height(every), font->line_height());
    EXPECT_NEAR(font->string_width("\xFF"), font->line_width(U"\uFFFD"), 1e-9);
}

TEST_F(DrawFont, PenPositionsMatchTheMeasuredWidth) {
    const std::u32string line = U"Wave AV";
    const auto pens = font->pen_positions(line);
    // There is one position before each character and one after the last: 7 characters give 8
    // positions, and the final one is the line's width.
    ASSERT_EQ(pens.size(), line.size() + 1);
    EXPECT_EQ(pens.front(), 0);
    EXPECT_TRUE(std::is_sorted(pens.begin(), pens.end()));
    // Both sides must apply the same kerning, here for "AV" among others, or text would be placed
    // differently from how it is measured.
    EXPECT_DOUBLE_EQ(pens.back(), font->string_width("Wave AV"));
}

TEST_F(DrawFont, RendersGlyphCoverage) {
    GlyphBitmap a;
    ASSERT_TRUE(font->render_glyph('A', a));
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    // Coverage holds one value per pixel, with no padding between rows.
    EXPECT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_GT(*std::max_element(a.coverage.begin(), a.coverage.end()), 200);
    EXPECT_GT(a.bearing_y, 0);
    EXPECT_NEAR(a.advance, font->line_width(U"A"), 1e-6);

    GlyphBitmap space;
    // A space has nothing to show but still renders successfully, since its advance moves the pen.
    ASSERT_TRUE(font->render_glyph(' ', space));
    EXPECT_EQ(space.coverage.size(), static_cast<std::size_t>(space.width * space.height));
    EXPECT_GT(space.advance, 0);

    GlyphBitmap none;
    // The fallback has metrics but no outlines, so rendering returns false and leaves the bitmap
    // empty.
    EXPECT_FALSE(Font::fallback(16)->render_glyph('A', none));
    EXPECT_TRUE(none.coverage.empty());
}

TEST(DrawFontFallback, MissingFileMeasuresWithPlainMetricsAndSaysSoOnce) {
    ::testing::internal::CaptureStderr();
    auto font = Font::load("/nonexistent/ritmo/NoSuchFont.ttf", 10);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->is_loaded());
    EXPECT_NE(said.find("NoSuchFont.ttf"), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // Each fallback character is 0.6 of the pixel size wide: 3 * 0.6 * 10 = 18.
    EXPECT_DOUBLE_EQ(font->string_width("abc"), 18);
    // The widest line counts: "ñ" is one character, 6 wide, while the two broken bytes become two
    // characters, 12 wide.
    EXPECT_DOUBLE_EQ(font->string_width("ñ#\xFF\xFF"), 12);
    EXPECT_DOUBLE_EQ(font->line_height(), 10);
    EXPECT_DOUBLE_EQ(font->string_height("a#b"), 20);
}

TEST(DrawFontFallback, DamagedFileFallsBackToo) {
    const auto path = std::filesystem::temp_directory_path() / "ritmo_damaged_font.ttf";
    {
        // The inner scope closes the stream, which flushes the text to disk before the font is
        // loaded.
        std::ofstream f(path, std::ios::binary);
        ASSERT_TRUE(f);
        f << "not a font at all";
    }
    ::testing::internal::CaptureStderr();
    // Standard error is captured only to keep the expected message out of the test output.
    auto font = Font::load(path.string(), 20);
    ::testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_FALSE(font->is_loaded());
    EXPECT_DOUBLE_EQ(font->string_width("ab"), 24);
}

TEST(DrawFontRegistry, LoadsRelativeNamesFromTheFontFolder) {
    FontRegistry fonts;
    const int main = fonts.add("fnt_main", "DejaVuSans.ttf", 16);
    const int bold = fonts.add("fnt_bold", "DejaVuSans-Bold.ttf", 24);
    EXPECT_EQ(fonts.size(), 2u);
    // add() returns the same number that find() later gives for the name and that get() takes.
    EXPECT_EQ(fonts.find("fnt_main"), main);
    EXPECT_EQ(fonts.find("fnt_bold"), bold);
    ASSERT_NE(fonts.get(main), nullptr);
    EXPECT_TRUE(fonts.get(main)->is_loaded());
    EXPECT_TRUE(fonts.get(bold)->is_loaded());
    EXPECT_DOUBLE_EQ(fonts.get(bold)->pixel_size(), 24);
    // An absolute path is taken as it is.
    EXPECT_TRUE(fonts.get(fonts.add("fnt_abs", sans, 12))->is_loaded());
}

TEST(DrawFontRegistry, UnknownNamesAndMissingFilesNeverCrash) {
    FontRegistry fonts("/nonexistent/ritmo/fonts");
    ::testing::internal::CaptureStderr();
    const int lost = fonts.add("fnt_lost", "DejaVuSans.ttf", 10);
    ::testing::internal::GetCapturedStderr();
    // A font whose file is missing still gets a valid number, with a fallback of the requested
    // size behind it: 2 * 0.6 * 10 = 12.
    ASSERT_NE(fonts.get(lost), nullptr);
    EXPECT_FALSE(fonts.get(lost)->is_loaded());
    EXPECT_DOUBLE_EQ(fonts.get(lost)->string_width("ab"), 12);

    EXPECT_EQ(fonts.find("fnt_unknown"), -1);
    // Numbers outside the registry give null, so callers of get() must check the result.
    EXPECT_EQ(fonts.get(-1), nullptr);
    EXPECT_EQ(fonts.get(5), nullptr);
    // get_or_fallback() returns a reference and so needs no null check; for an unknown number it
    // measures as a 12-pixel fallback, here 14.4.
    EXPECT_DOUBLE_EQ(fonts.get_or_fallback(-1).string_width("ab"), 2 * 0.6 * 12);
}

}  // namespace
}  // namespace ritmo
