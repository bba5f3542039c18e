/*
 * Encodes images to PNG and reads them back through libpng, so the encoder is checked against an
 * independent reader and not against itself. Besides exact pixels, the tests check that a typical
 * screen comes out small, that an image whose buffer does not match its size is refused, and that
 * a failed write leaves no file.
 */
#include "platform/sdl/png_file.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/platform/sdl/png_reader.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

RgbaImage pattern(int w, int h) {
    RgbaImage img(w, h);
    // The cast keeps the low eight bits: byte 40 is 280 + 8 = 288, stored as 32. Alpha bytes vary
    // too, so lost or premultiplied alpha would show up as a difference.
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    return img;
}

TEST(PngFile, ReadsBackPixelForPixel) {
    struct Case { int w, h; };
    for (auto [w, h] : {Case{1, 1}, {3, 2}, {200, 100}, {889, 50}}) {
        const RgbaImage img = pattern(w, h);
        RgbaImage back;
        std::string why;
        ASSERT_TRUE(testing::read_png(encode_png(img), back, why)) << w << "x" << h << ": " << why;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, img.pixels) << w << "x" << h;
    }
}

TEST(PngFile, AScreenIsWrittenCompressed) {
    // The game's picture: a dark background, a few boxes and a row of dots.
    RgbaImage screen(889, 500);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            std::uint8_t* p = &screen.pixels[(static_cast<std::size_t>(y) * screen.width + x) * 4];
            const bool box = (x / 100) % 2 == 0 && y > 300 && y < 360;
            const bool dot = y % 40 < 4 && x % 40 < 4;
            p[0] = box ? 230 : dot ? 255 : 20;
            p[1] = box ? 120 : dot ? 255 : 24;
            // The blue of the background rises by one every ten rows, from 40 to 89, so the
            // picture is not made of flat areas only.
            p[2] = box ? 40 : dot ? 255 : 40 + y / 10;
            p[3] = 255;
        }
    const std::string file = encode_png(screen);
    // The raw pixels take 889 * 500 * 4 = 1,778,000 bytes, so the file must stay under 88,900.
    EXPECT_LT(file.size(), screen.pixels.size() / 20) << file.size() << " bytes";
    RgbaImage back;
    std::string why;
    ASSERT_TRUE(testing::read_png(file, back, why)) << why;
    EXPECT_EQ(back.pixels, screen.pixels);
}

TEST(PngFile, RefusesAnImageThatDoesNotAddUp) {
    RgbaImage empty;
    EXPECT_TRUE(encode_png(empty).empty());
    RgbaImage short_buffer(4, 4);
    // A 4x4 image needs 64 bytes and now has 63.
    short_buffer.pixels.pop_back();
    EXPECT_TRUE(encode_png(short_buffer).empty());
}

TEST(PngFile, FailedWriteReportsFalseAndLeavesNothing) {
    testing::TempFolder dir;
    const std::string blocked = dir.file("not_a_folder");
    // An ordinary file stands where the path below needs a folder, so that write must fail.
    ASSERT_TRUE(write_file_atomic(blocked, "x"));
    EXPECT_FALSE(write_png(blocked + "/shot.png", pattern(2, 2)));
    EXPECT_FALSE(write_png(dir.file("empty.png"), RgbaImage()));
    EXPECT_FALSE(read_whole_file(dir.file("empty.png")).has_value());
    // The same folder accepts a proper image, so the refusal above was due to the empty image.
    EXPECT_TRUE(write_png(dir.file("ok.png"), pattern(2, 2)));
}

}  // namespace
}  // namespace ritmo
