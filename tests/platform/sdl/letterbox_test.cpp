/*
 * Checks how a logical picture of 889 by 500 is fitted into outputs of other sizes: its scale, the
 * bars on the spare sides and the mapping of points in both directions. Two tests compare the
 * fitted box with numbers worked out by hand. The last one draws through SDL's own logical size
 * into a software surface and checks that the box lies where SDL put the picture.
 */
#include "platform/sdl/letterbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ritmo {
namespace {

TEST(Letterbox, FitsTheLogicalPictureWithBarsOnTheSpareSides) {
    struct Case { int ow, oh; double x, y, scale; };
    // The smaller of the two ratios is the scale, and the offsets are whole pixels. At 1000x1000
    // the width decides: 500 * 1000 / 889 is about 562, which leaves 438 and puts 219 above. At
    // 2000x500 the spare 1111 gives 555 on the left, not 555.5.
    const Case cases[] = {
        {889, 500, 0, 0, 1},
        {1778, 1000, 0, 0, 2},
        {1000, 1000, 0, 219, 1000.0 / 889},   // a square window: bars above and below
        {2000, 500, 555, 0, 1},               // a wide one: bars at the sides
    };
    for (const Case& c : cases) {
        const Letterbox box = fit_letterbox(c.ow, c.oh, 889, 500);
        EXPECT_DOUBLE_EQ(box.x, c.x) << c.ow << "x" << c.oh;
        EXPECT_DOUBLE_EQ(box.y, c.y) << c.ow << "x" << c.oh;
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.ow << "x" << c.oh;
    }
}

TEST(Letterbox, OutputAndLogicalPointsMapBothWays) {
    const Letterbox box = fit_letterbox(1000, 700, 889, 500);
    double ox, oy, lx, ly;
    box.to_output(444.5, 250, ox, oy);
    EXPECT_NEAR(ox, 500, 0.5);
    EXPECT_NEAR(oy, 350, 1);
    box.to_logical(ox, oy, lx, ly);
    EXPECT_DOUBLE_EQ(lx, 444.5);
    EXPECT_DOUBLE_EQ(ly, 250);
    // The top bar is about 69 pixels here, so row 5 maps to about (5 - 69) / 1.125 = -57: a point
    // on a bar is not clamped to the picture.
    box.to_logical(500, 5, lx, ly);
    EXPECT_LT(ly, 0) << "a point on the top bar is above the picture";
}

TEST(Letterbox, AgreesWithWhereSdlPutsTheLogicalPicture) {
    // Fill the whole logical picture through SDL's logical size and find its edges.
    struct Case { int ow, oh; };
    for (auto [ow, oh] : {Case{1000, 700}, {1300, 500}, {640, 480}, {1920, 1080}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        ASSERT_TRUE(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetLogicalSize(r, 889, 500);
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_RenderFillRect(r, nullptr);
        // Presenting flushes the queued drawing into the surface, which is read directly below.
        SDL_RenderPresent(r);
        // RGBA32 puts red in the first byte whatever the machine's byte order, and rows are pitch
        // bytes apart.
        auto red = [&](int x, int y) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return p[0] == 255;
        };
        const Letterbox box = fit_letterbox(ow, oh, 889, 500);
        const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
        const int x1 = static_cast<int>(box.x + 889 * box.scale), y1 = static_cast<int>(box.y + 500 * box.scale);
        EXPECT_TRUE(red(x0 + 1, y0 + 1) && red(x1 - 2, y1 - 2)) << ow << "x" << oh << ": inside the picture";
        // A bar is probed only if it is wide enough to hold the probe; at 1920x1080 the picture
        // nearly fills the output, so no bar is probed.
        if (x0 > 2) {
            EXPECT_FALSE(red(x0 - 2, oh / 2)) << ow << "x" << oh << ": left bar";
        }
        if (y0 > 2) {
            EXPECT_FALSE(red(ow / 2, y0 - 2)) << ow << "x" << oh << ": top bar";
        }
        if (x1 + 2 < ow) {
            EXPECT_FALSE(red(x1 + 1, oh / 2)) << ow << "x" << oh << ": right bar";
        }
        if (y1 + 2 < oh) {
            EXPECT_FALSE(red(ow / 2, y1 + 1)) << ow << "x" << oh << ": bottom bar";
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace ritmo
