#include "platform/sdl/png_file.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/platform/sdl/png_reader.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

RgbaImage pattern(int w, int h) {
    RgbaImage img(w, h);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    return img;
}

TEST(PngFile, ReadsBackPixelForPixel) {
    // 200 x 100 RGBA is past one stored block (65535 bytes), so the split is covered.
    struct Case { int w, h; };
    for (auto [w, h] : {Case{1, 1}, {3, 2}, {200, 100}, {889, 50}}) {
        const RgbaImage img = pattern(w, h);
        RgbaImage back;
        std::string why;
        ASSERT_TRUE(testing::read_our_png(encode_png(img), back, why)) << w << "x" << h << ": " << why;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, img.pixels) << w << "x" << h;
    }
}

TEST(PngFile, KnownCrc) {
    // The check value every CRC-32 implementation is tested against.
    const std::string text = "123456789";
    EXPECT_EQ(png_crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0xCBF43926u);
}

TEST(PngFile, RefusesAnImageThatDoesNotAddUp) {
    RgbaImage empty;
    EXPECT_TRUE(encode_png(empty).empty());
    RgbaImage short_buffer(4, 4);
    short_buffer.pixels.pop_back();
    EXPECT_TRUE(encode_png(short_buffer).empty());
}

TEST(PngFile, FailedWriteReportsFalseAndLeavesNothing) {
    testing::TempFolder dir;
    const std::string blocked = dir.file("not_a_folder");
    ASSERT_TRUE(write_file_atomic(blocked, "x"));
    EXPECT_FALSE(write_png(blocked + "/shot.png", pattern(2, 2)));
    EXPECT_FALSE(write_png(dir.file("empty.png"), RgbaImage()));
    EXPECT_FALSE(read_whole_file(dir.file("empty.png")).has_value());
    EXPECT_TRUE(write_png(dir.file("ok.png"), pattern(2, 2)));
}

}  // namespace
}  // namespace ritmo
