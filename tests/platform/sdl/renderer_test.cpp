// Screenshots compared against the draw list the test wrote: a pixel where a command
// drew has that command's colour, and one where nothing drew has the room's.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/sdl/render_world.h"

namespace ritmo {
namespace {

// The low byte is red. The three parts differ, so swapped channels would be noticed, and the
// colour is not the black of a letterbox bar.
constexpr Colour room_colour = 0x302010;   // r 16, g 32, b 48

// GoogleTest builds a new fixture, and so a new world, for each test. The world is not started in
// the constructor, so that a test can still change the room first.
class Render : public ::testing::Test {
protected:
    Render() { w.room.colour = room_colour; }
    World& start() { return w.start(); }
    // Red, green and blue each within `tolerance`.
    static bool near(std::uint32_t got, Colour want, int tolerance = 2) {
        // The small tolerance allows for rounding when colours are tinted or blended; parts are
        // compared one by one, so an error in one channel cannot be made up by another.
        return std::abs(colour_red(got) - colour_red(want)) <= tolerance &&
               std::abs(colour_green(got) - colour_green(want)) <= tolerance &&
               std::abs(colour_blue(got) - colour_blue(want)) <= tolerance;
    }
    testing::RenderWorld w;
};

// It calls the fixture's near(), so it works only inside tests of that class. There is no closing
// semicolon, which lets the caller stream more text, and the stream is set back to decimal so that
// such text prints its numbers as usual.
#define EXPECT_PIXEL(img, x, y, colour) \
    EXPECT_TRUE(near((img).rgb_at(x, y), colour)) << "at (" << (x) << ", " << (y) << ") got " << std::hex << (img).rgb_at(x, y) << " want " << (colour) << std::dec

TEST_F(Render, TheCentreOfADrawnRectangleHasItsColour) {
    start();
    struct Case { double x1, y1, x2, y2; Colour c; Layer layer; };
    const Case cases[] = {
        {10, 10, 50, 40, c_red, Layer::world},
        {100, 20, 180, 90, c_lime, Layer::world},
        {250, 150, 200, 120, c_blue, Layer::world},   // corners given the other way round
        {300, 200, 390, 290, c_yellow, Layer::screen},
    };
    // Each rectangle has depth 0 and none overlap, so neither order nor depth affects this test.
    for (const Case& c : cases) w.list().add(c.layer, 0, DrawRect{c.x1, c.y1, c.x2, c.y2, false, c.c, 1});
    const RgbaImage img = w.shot();
    ASSERT_EQ(img.width, 400);
    ASSERT_EQ(img.height, 300);
    for (const Case& c : cases) {
        // The middle is the same whichever corner comes first: the blue case gives (225, 135).
        const int cx = static_cast<int>((c.x1 + c.x2) / 2), cy = static_cast<int>((c.y1 + c.y2) / 2);
        EXPECT_PIXEL(img, cx, cy, c.c);
    }
    EXPECT_PIXEL(img, 5, 295, room_colour);
}

TEST_F(Render, AnOutlineIsItsEdgeOnly) {
    start();
    w.list().rect(DrawRect{100, 100, 200, 160, true, c_white, 1});
    const RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 150, 130, room_colour);
    EXPECT_PIXEL(img, 150, 100, c_white);
    EXPECT_PIXEL(img, 100, 130, c_white);
    // The right edge lies just inside x2 = 200, so column 199 has the colour.
    EXPECT_PIXEL(img, 199, 130, c_white);
}

TEST_F(Render, SmallerDepthCoversLargerAndTheScreenLayerCoversTheWorld) {
    start();
    // Blue is added before red and still covers it, so the order of adding does not decide. White
    // has the largest depth and lime the smallest, yet white wins where they meet because its
    // layer comes after the world. The probes at (175, 175) and (255, 255) lie on one rectangle
    // only and show that red and lime were drawn at all.
    w.list().add(Layer::world, -5, DrawRect{50, 50, 150, 150, false, c_blue, 1});
    w.list().add(Layer::world, 10, DrawRect{100, 100, 200, 200, false, c_red, 1});
    w.list().add(Layer::screen, 1000, DrawRect{190, 190, 250, 250, false, c_white, 1});
    w.list().add(Layer::world, -1000, DrawRect{180, 180, 260, 260, false, c_lime, 1});
    const RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 125, 125, c_blue);
    EXPECT_PIXEL(img, 175, 175, c_red);
    EXPECT_PIXEL(img, 220, 220, c_white);
    EXPECT_PIXEL(img, 255, 255, c_lime);
}

TEST_F(Render, AlphaMixesWithWhatIsBehind) {
    w.room.colour = c_black;
    start();
    w.list().rect(DrawRect{0, 0, 100, 100, false, c_white, 0.5});
    w.list().rect(DrawRect{200, 0, 300, 100, false, c_white, 0});
    const RgbaImage img = w.shot();
    // Half of white over black is 128; the alpha of 0 in the second rectangle leaves the room as
    // it was.
    EXPECT_TRUE(near(img.rgb_at(50, 50), make_colour_rgb(128, 128, 128), 3)) << std::hex << img.rgb_at(50, 50);
    EXPECT_PIXEL(img, 250, 50, c_black);
}

TEST_F(Render, SpritesTakeFrameScalesAngleAboutTheOriginAndBlend) {
    start();
    struct Probe { int x, y; Colour c; };
    struct Case { const char* what; int sprite; double xs, ys, angle; Colour blend; std::vector<Probe> probes; };
    const int split = w.split, centred = w.centred;
    // The split sprite is 20x10 with its origin at the top left, placed at (100, 100), so plain it
    // covers columns 100 to 119 with blue from 110. A negative scale flips it to the other side of
    // the origin: mirrored it covers 80 to 99, with red still next to the origin. Turned by 90 its
    // right side points up, so red lies just above row 100 and blue above that. The centred sprite
    // covers 90 to 109 both ways.
    const std::vector<Case> cases = {
        {"plain", split, 1, 1, 0, c_white, {{105, 105, c_red}, {115, 105, c_blue}, {125, 105, room_colour}}},
        {"mirrored about the origin", split, -1, 1, 0, c_white, {{85, 105, c_blue}, {95, 105, c_red}, {105, 105, room_colour}}},
        {"twice as tall", split, 1, 2, 0, c_white, {{105, 118, c_red}, {115, 118, c_blue}}},
        {"upside down", split, 1, -1, 0, c_white, {{105, 95, c_red}, {105, 105, room_colour}}},
        {"a quarter turn anticlockwise", split, 1, 1, 90, c_white, {{105, 95, c_red}, {105, 85, c_blue}, {115, 105, room_colour}}},
        {"half a turn", split, 1, 1, 180, c_white, {{95, 95, c_red}, {85, 95, c_blue}}},
        {"tinted", centred, 1, 1, 0, c_lime, {{100, 100, c_lime}, {92, 92, c_lime}, {112, 100, room_colour}}},
    };
    for (const Case& c : cases) {
        // A shot does not empty the list, so without this the sprites of earlier cases would still
        // be drawn.
        w.list().clear();
        w.list().sprite(DrawSprite{c.sprite, 0, 100, 100, c.xs, c.ys, c.angle, c.blend, 1});
        const RgbaImage img = w.shot();
        for (const Probe& p : c.probes) EXPECT_PIXEL(img, p.x, p.y, p.c) << " " << c.what;
    }
}

// A picture blown up over the screen (a curtain, a cover) shows its pixels scaled, with
// its halves meeting on the pixel edge its scale puts them on, mirrored, and mixed.
TEST_F(Render, APictureBlownUpOverTheScreenShowsItsPixelsScaled) {
    w.room.colour = c_black;
    start();
    struct Probe { int x, y; Colour c; };
    struct Case { const char* what; double x, y, xs, ys, alpha; std::vector<Probe> probes; };
    // Half of 255 over a black room, for the case drawn with alpha 0.5.
    const Colour dim_red = make_colour_rgb(128, 0, 0), dim_blue = make_colour_rgb(0, 0, 128);
    // The sprite is 20x10, so scales of 20 and 30 make it exactly 400x300 and its halves meet at x
    // = 200. With the vertical scale at -15 it is 150 high and reaches upwards from row 150, which
    // leaves the lower half black. The largest one is 800 wide from -200, so its halves again meet
    // at -200 + 400 = 200, though much of it is cut off.
    const std::vector<Case> cases = {
        {"the whole screen", 0, 0, 20, 30, 1, {{0, 0, c_red}, {199, 150, c_red}, {200, 150, c_blue}, {399, 299, c_blue}}},
        {"mirrored", 400, 0, -20, 30, 1, {{10, 10, c_blue}, {199, 150, c_blue}, {200, 150, c_red}, {390, 290, c_red}}},
        {"upside down, from the middle", 0, 150, 20, -15, 1,
         {{100, 10, c_red}, {300, 149, c_blue}, {100, 150, c_black}, {300, 290, c_black}}},
        {"half seen", 0, 0, 20, 30, 0.5, {{100, 100, dim_red}, {300, 100, dim_blue}}},
        {"larger than the screen", -200, -100, 40, 50, 1, {{50, 50, c_red}, {199, 50, c_red}, {200, 50, c_blue}}},
    };
    for (const Case& c : cases) {
        w.list().clear();
        w.list().sprite(DrawSprite{w.split, 0, c.x, c.y, c.xs, c.ys, 0, c_white, c.alpha});
        const RgbaImage img = w.shot();
        for (const Probe& p : c.probes) EXPECT_PIXEL(img, p.x, p.y, p.c) << " " << c.what;
    }
}

TEST_F(Render, WhatCannotBeDrawnDrawsNothing) {
    start();
    // The commands below have, in turn, a sprite number that does not exist, a negative one, a
    // scale of zero, a scale that is not a number, an unknown font and a negative radius. They
    // must be skipped without disturbing the picture.
    w.list().sprite(DrawSprite{99, 0, 100, 100, 1, 1, 0, c_white, 1});
    w.list().sprite(DrawSprite{-1, 0, 100, 100, 1, 1, 0, c_white, 1});
    w.list().sprite(DrawSprite{w.white, 0, 100, 100, 0, 1, 0, c_white, 1});
    w.list().sprite(DrawSprite{w.white, 0, 100, 100, std::nan(""), 1, 0, c_white, 1});
    w.list().text(DrawText{7, "no such font", 100, 100, HAlign::left, VAlign::top, c_white, 1});
    w.list().circle(DrawCircle{100, 100, -5, false, c_white, 1});
    const RgbaImage img = w.shot();
    // The grid covers the area around (100, 100), the point that the commands above share.
    for (int y = 90; y < 120; y += 3)
        for (int x = 90; x < 130; x += 3) EXPECT_PIXEL(img, x, y, room_colour);
}

TEST_F(Render, TextLandsWhereItsAlignmentPutsIt) {
    w.room.colour = c_black;
    start();
    auto lit = [](const RgbaImage& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        // The threshold leaves out the faint pixels at the smoothed edges of the letters.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += colour_red(img.rgb_at(x, y)) > 128;
        return n;
    };
    struct Case { HAlign h; VAlign v; int x0, y0, x1, y1; };
    // Text at (200, 150): the box it should fall in, and the mirror box it should not.
    for (const Case& c : {Case{HAlign::left, VAlign::top, 200, 150, 400, 200}, {HAlign::right, VAlign::bottom, 0, 100, 200, 150},
                          {HAlign::center, VAlign::middle, 130, 130, 270, 170}}) {
        w.list().clear();
        w.list().text(DrawText{0, "HHHH", 200, 150, c.h, c.v, c_white, 1});
        const RgbaImage img = w.shot();
        const int inside = lit(img, c.x0, c.y0, c.x1, c.y1);
        // Requires real text first; otherwise a picture with nothing lit would pass the comparison
        // below as 0 == 0.
        EXPECT_GT(inside, 100);
        // The count over the whole picture equals the count in the box only if no lit pixel lies
        // elsewhere.
        EXPECT_EQ(lit(img, 0, 0, 400, 300), inside) << "nothing lit outside its box";
    }
}

TEST_F(Render, LinesCirclesAndRoundedRectangles) {
    start();
    // The line is 6 wide and centred on row 200, so row 197 still has its colour and row 206 is
    // clear of it.
    w.list().line(DrawLine{50, 200, 350, 200, 6, c_yellow, 1});
    w.list().line(DrawLine{20, 20, 80, 80, 3, c_aqua, 1});
    w.list().circle(DrawCircle{300, 80, 30, false, c_red, 1});
    w.list().circle(DrawCircle{200, 80, 30, true, c_lime, 1});
    w.list().round_rect(DrawRoundRect{50, 240, 150, 290, 20, false, c_blue, 1});
    const RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 200, 200, c_yellow);
    EXPECT_PIXEL(img, 200, 197, c_yellow);
    EXPECT_PIXEL(img, 200, 206, room_colour);
    EXPECT_PIXEL(img, 50, 50, c_aqua);
    EXPECT_PIXEL(img, 60, 40, room_colour);
    EXPECT_PIXEL(img, 300, 80, c_red);
    EXPECT_PIXEL(img, 300, 115, room_colour);
    EXPECT_PIXEL(img, 200, 80, room_colour) << "an outline circle is hollow";
    // The radius is 30, so 29 pixels right of the centre is on the outline.
    EXPECT_PIXEL(img, 229, 80, c_lime);
    EXPECT_PIXEL(img, 100, 265, c_blue);
    EXPECT_PIXEL(img, 51, 241, room_colour) << "the corner is rounded off";
}

TEST_F(Render, TheWorldIsSeenThroughView0) {
    w.room.view.x = 100;
    w.room.view.y = 50;
    start();
    w.list().rect(DrawRect{150, 100, 170, 120, false, c_red, 1});
    w.list().add(Layer::screen, 0, DrawRect{150, 100, 170, 120, false, c_blue, 1});
    const RgbaImage img = w.shot();
    // The view starts at (100, 50), so the room point (160, 110) appears at (60, 60). The blue
    // rectangle has the same coordinates but keeps them on the screen.
    EXPECT_PIXEL(img, 60, 60, c_red);
    EXPECT_PIXEL(img, 160, 110, c_blue) << "the screen layer does not move with the view";
}

TEST_F(Render, ViewAngleAndMirrorMatchTheWorldsOwnMapping) {
    struct Case { double angle, xscale; };
    for (auto [angle, xscale] : {Case{0, 1}, {30, 1}, {90, 1}, {-45, 1}, {0, -1}, {30, -1}, {135, -1},
                                 // the mirror on its way between 1 and -1
                                 {0, 0.4}, {0, -0.4}, {30, 0.6}, {-45, -0.7}}) {
        // Each case gets its own world, so the angle and scale of one cannot carry over to the
        // next.
        testing::RenderWorld rw;
        rw.room.colour = room_colour;
        World& world = rw.start();
        // Once the world has started, its view is changed through the running room and not through
        // the description the room was started from.
        world.room().view.angle = angle;
        world.room().view.projection_xscale = xscale;
        // Both squares lie away from the view's centre at (200, 150) and on different sides of it,
        // so a wrong direction of turn or a missing mirror would move them off the probed points.
        // At 20 pixels wide they are still 8 wide at a scale of 0.4, enough to absorb the rounding
        // of the probe.
        rw.list().rect(DrawRect{290, 70, 310, 90, false, c_red, 1});
        rw.list().rect(DrawRect{120, 200, 140, 220, false, c_lime, 1});
        const RgbaImage img = rw.shot();
        double sx, sy;
        // The expected place comes from the world's own mapping, so drawing and the conversion of
        // room points are held to the same result. For angle 0 and scale 0.4 the centre (300, 80)
        // lands at x = 200 + 100 * 0.4 = 240.
        world.room_to_screen(300, 80, sx, sy);
        EXPECT_PIXEL(img, static_cast<int>(sx), static_cast<int>(sy), c_red) << " angle " << angle << " xscale " << xscale;
        world.room_to_screen(130, 210, sx, sy);
        EXPECT_PIXEL(img, static_cast<int>(sx), static_cast<int>(sy), c_lime) << " angle " << angle << " xscale " << xscale;
    }
}

// A turned or mirrored view shows its own rectangle of the room and nothing beside it,
// though its turn sweeps further: what lies just past its edge (here within half its
// diagonal of its centre) shows at no angle, and the screen's corners left by the turn
// show the room's colour. The drawing leaves such sprites out of the list on that account.
TEST_F(Render, ATurnedViewShowsOnlyItsOwnRectangle) {
    struct Case { double angle, xscale; };
    for (auto [angle, xscale] : {Case{30, 1}, {45, 1}, {90, 1}, {-60, 1}, {180, -1}, {30, -0.5}}) {
        testing::RenderWorld rw;
        // The room is larger than the view, so the red rectangles lie inside the room and it is
        // the view's edge that must hide them.
        rw.room.width = 1000;
        rw.room.height = 1000;
        rw.room.colour = room_colour;
        World& world = rw.start();
        world.room().view.angle = angle;
        world.room().view.projection_xscale = xscale;
        rw.list().rect(DrawRect{180, 130, 220, 170, false, c_lime, 1});   // the view's centre
        // Its near edge is 201 from the centre, less than the half diagonal of 250. Turned by 45
        // degrees, the point (401, 150) would land about 142 across and 142 up or down from the
        // centre, which is on the screen unless it is cut off.
        rw.list().rect(DrawRect{401, 100, 440, 200, false, c_red, 1});    // past the right edge
        rw.list().rect(DrawRect{150, 301, 250, 340, false, c_red, 1});    // past the bottom edge
        const RgbaImage img = rw.shot();
        EXPECT_PIXEL(img, 200, 150, c_lime) << " angle " << angle;
        int red = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) red += near(img.rgb_at(x, y), c_red, 40);
        EXPECT_EQ(red, 0) << " angle " << angle << " xscale " << xscale;
        // At most of these angles the corner is outside the turned view; at 180 the view covers
        // it, but no rectangle was drawn there, so the colour is the same.
        EXPECT_PIXEL(img, 1, 1, room_colour) << " angle " << angle;
    }
}

TEST_F(Render, TheMirrorScaleNarrowsThePictureAboutTheCentre) {
    World& world = start();
    world.room().view.projection_xscale = 0.5;
    w.list().rect(DrawRect{0, 0, 400, 300, false, c_red, 1});   // the whole view
    w.list().add(Layer::screen, 0, DrawRect{0, 0, 20, 20, false, c_blue, 1});
    RgbaImage img = w.shot();
    // Half of the 400 columns remain, centred on 200, so the picture spans 100 to 299 and the four
    // probes sit ten pixels or so inside and outside its edges.
    EXPECT_PIXEL(img, 110, 150, c_red);
    EXPECT_PIXEL(img, 290, 150, c_red);
    EXPECT_PIXEL(img, 90, 150, room_colour) << "a quarter of the width is left on either side";
    EXPECT_PIXEL(img, 310, 150, room_colour);
    EXPECT_PIXEL(img, 10, 10, c_blue) << "the screen layer is not scaled";

    world.room().view.projection_xscale = 0;
    // The same draw list is shown again; only the view has changed since the first shot.
    img = w.shot();
    EXPECT_PIXEL(img, 200, 150, room_colour) << "at 0 the world draws nothing";
    EXPECT_PIXEL(img, 10, 10, c_blue);
}

TEST_F(Render, BackgroundLayerTilesAndScrollsUnderEverything) {
    // The picture is found by its sprite name; being white, it takes on the blend colour exactly.
    w.room.background.picture_name = "S_WHITE";
    w.room.background.blend = c_red;
    w.room.background.tiled = true;
    World& world = start();
    w.list().rect(DrawRect{0, 0, 10, 10, false, c_blue, 1});
    RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 5, 5, c_blue);
    EXPECT_PIXEL(img, 200, 150, c_red);
    // The sprite is only 20x10, so colour in the far corner shows that it was repeated across the
    // whole view.
    EXPECT_PIXEL(img, 399, 299, c_red);
    world.room().background.tiled = false;
    world.room().background.x = 53;
    world.room().background.y = 41;
    img = w.shot();
    // A single copy covers columns 53 to 72 and rows 41 to 50; the probes at 50 and 75 lie just
    // left and right of it.
    EXPECT_PIXEL(img, 55, 45, c_red);
    EXPECT_PIXEL(img, 50, 45, room_colour);
    EXPECT_PIXEL(img, 75, 45, room_colour);
}

TEST_F(Render, TileLayersGoInAmongTheCommandsByDepth) {
    TileLayer layer;
    layer.depth = 5;
    layer.blend = c_blue;
    layer.tiles.push_back(Tile{"S_WHITE", -1, 100, 100, 0, 2, 2, 0});   // 40 x 20 from (100, 100)
    w.room.tile_layers.push_back(layer);
    start();
    // Depths 10 and 0 put the layer's 5 in the middle. At (110, 110) the red rectangle and the
    // tiles overlap, at (130, 110) the lime one joins them, and (95, 95) has red alone.
    w.list().add(Layer::world, 10, DrawRect{90, 90, 150, 130, false, c_red, 1});
    w.list().add(Layer::world, 0, DrawRect{120, 95, 150, 130, false, c_lime, 1});
    const RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 110, 110, c_blue) << "the tiles cover the deeper rectangle";
    EXPECT_PIXEL(img, 130, 110, c_lime) << "and lie under the nearer one";
    EXPECT_PIXEL(img, 95, 95, c_red);
}

TEST_F(Render, EffectsAndParticlesShow) {
    w.room.colour = c_black;
    start();
    w.list().add(Layer::world, 0, DrawParticle{100, 100, 0.5, 0, c_yellow, 1, static_cast<int>(ParticleShape::disk)});
    w.list().add(Layer::world, 0, DrawEffect{DrawEffect::ring, 250, 150, 1, c_aqua, 0.5});
    w.list().add(Layer::world, 0, DrawEffect{DrawEffect::firework, 300, 60, 0, c_red, 0.1});
    const RgbaImage img = w.shot();
    EXPECT_PIXEL(img, 100, 100, c_yellow);
    EXPECT_PIXEL(img, 100, 135, c_black) << "a 64-pixel disk at half size";
    // The exact shapes of the effects are not fixed by the test, only that enough coloured pixels
    // appear near each. The two search areas overlap slightly, but aqua has no red and red has no
    // blue, so counting one channel for each keeps them apart.
    int ring = 0, firework = 0;
    for (int y = 90; y < 210; ++y)
        for (int x = 190; x < 310; ++x) ring += colour_blue(img.rgb_at(x, y)) > 60;
    for (int y = 20; y < 100; ++y)
        for (int x = 260; x < 340; ++x) firework += colour_red(img.rgb_at(x, y)) > 60;
    EXPECT_GT(ring, 50);
    EXPECT_GT(firework, 20);
    EXPECT_PIXEL(img, 250, 150, c_black) << "a ring is hollow";
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

TEST(RendererCache, EachSpriteFrameIsPaintedOnceAndKept) {
    testing::RenderWorld w;
    const int frames = w.sprites.add(SpriteInfo{"S_FRAMES", 8, 8, 0, 0, 3, full_mask(8, 8), 0});
    w.start();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    std::vector<std::pair<std::string, int>> painted;
    {
        // The renderer lives in its own block so that it, with the textures it keeps, is gone
        // before the SDL renderer is destroyed.
        Renderer r(sdl, [&](const SpriteInfo& s, int frame, int width, int height, std::uint8_t* rgba) {
            painted.emplace_back(s.name, frame);
            testing::RenderWorld::paint(s, frame, width, height, rgba);
        });
        for (int pass = 0; pass < 3; ++pass) {
            w.list().clear();
            // Four requests for three different frames, repeated on each pass; painting again on a
            // later pass or for a wrapped number would add entries to the record.
            for (double f : {0.0, 1.0, 4.0, -1.0}) w.list().sprite(DrawSprite{frames, f, 10, 10, 1, 1, 0, c_white, 1});
            w.list().sprite(DrawSprite{w.white, 0, 50, 50, 1, 1, 0, c_white, 1});
            r.draw(w.world());
        }
        EXPECT_EQ(r.texture_count(), 4u);
    }
    // Frames 4 and -1 wrap to 1 and 2: three frames of S_FRAMES and one of S_WHITE.
    const std::vector<std::pair<std::string, int>> once = {{"S_FRAMES", 0}, {"S_FRAMES", 1}, {"S_FRAMES", 2}, {"S_WHITE", 0}};
    // The order of painting does not matter here, only that each frame appears once, so both lists
    // are compared sorted.
    std::sort(painted.begin(), painted.end());
    EXPECT_EQ(painted, once);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

// What a software renderer on a surface of the given size and format (RGBA by default)
// shows of the test's draw list, with the sizes the painter was asked for.
struct ScaledShot {
    RgbaImage image;
    std::vector<std::pair<int, int>> painted;
};
// Draws with a fresh renderer, so frames cached by an earlier shot never hide a painter call. The
// test's draw list is left as it is and can be shot again at another size or in another format.
ScaledShot shot_at(testing::RenderWorld& w, int width, int height, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    ScaledShot out;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded here and
    // the early return avoids drawing with a null renderer.
    EXPECT_TRUE(sdl);
    if (!sdl) return out;
    {
        Renderer r(sdl, [&](const SpriteInfo& s, int frame, int pw, int ph, std::uint8_t* rgba) {
            out.painted.emplace_back(pw, ph);
            testing::RenderWorld::paint(s, frame, pw, ph, rgba);
        }, format);
        r.draw(w.world());
        // The whole output, bars included, not only the logical picture.
        SDL_RenderSetLogicalSize(sdl, 0, 0);
        // Together with the cleared logical size, this makes the read start at the output's true
        // top left corner.
        SDL_RenderSetViewport(sdl, nullptr);
        out.image = RgbaImage(width, height);
        // SDL converts to RGBA bytes whatever the surface's own format is, so shots from different
        // formats can be compared directly.
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.image.pixels.data(), width * 4);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return out;
}

// A sprite drawn at its own size in a window twice the picture's size is painted at
// twice its size and copied pixel for pixel: its halves meet on one pixel edge, where a
// scaled copy would smear them into each other.
TEST(RendererScale, FramesArePaintedAtTheWindowsScaleAndCopiedPixelForPixel) {
    testing::RenderWorld w;
    w.room.colour = room_colour;
    w.start();
    w.list().sprite(DrawSprite{w.split, 0, 100, 100, 1, 1, 0, c_white, 1});
    struct Case { int width, height, left, top; };
    // 400x300 in 800x600 fills it; in 1000x600 it has bars of 100 px left and right.
    for (const Case& c : {Case{800, 600, 0, 0}, Case{1000, 600, 100, 0}}) {
        const ScaledShot got = shot_at(w, c.width, c.height);
        // The scale is 2 in both windows, since 600 / 300 is smaller than 1000 / 400, so the 20x10
        // sprite is painted once at 40x20.
        EXPECT_EQ(got.painted, (std::vector<std::pair<int, int>>{{40, 20}})) << c.width;
        // The sprite's left edge is at 100 * 2 = 200 from the picture's left, and the row is the
        // middle of rows 200 to 219. Red then runs to x0 + 19 and blue from x0 + 20 to x0 + 39.
        // The comparisons are exact, without a tolerance, because a smeared column at the seam is
        // what they must catch.
        const int x0 = c.left + 200, y = c.top + 210;
        EXPECT_EQ(got.image.rgb_at(x0 - 1, y), room_colour) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0, y), c_red) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0 + 19, y), c_red) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0 + 20, y), c_blue) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0 + 39, y), c_blue) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0 + 40, y), room_colour) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0, c.top + 199), room_colour) << c.width;
        EXPECT_EQ(got.image.rgb_at(x0, c.top + 220), room_colour) << c.width;
        if (c.left > 0) {
            EXPECT_EQ(got.image.rgb_at(c.left - 1, y), c_black) << "the letterbox bar";
        }
    }
}

// A window that changes size has its frames painted again at its new scale, once.
TEST(RendererScale, AResizedWindowHasItsFramesPaintedAgain) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is set.
    const std::string before = was ? was : "";
    // SDL's dummy driver lets the test create and resize a window without a display. It must be
    // chosen before the video subsystem starts, as SDL reads the variable then.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("renderer test", 0, 0, 400, 300, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    testing::RenderWorld w;
    w.start();
    std::vector<std::pair<int, int>> painted;
    {
        Renderer r(sdl, [&](const SpriteInfo& s, int frame, int pw, int ph, std::uint8_t* rgba) {
            painted.emplace_back(pw, ph);
            testing::RenderWorld::paint(s, frame, pw, ph, rgba);
        });
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                w.list().clear();
                w.list().sprite(DrawSprite{w.white, 0, 10, 10, 1, 1, 0, c_white, 1});
                r.draw(w.world());
                SDL_RenderPresent(sdl);
            }
        };
        // The second frame at each size must reuse what the first one painted, so five drawn
        // frames give only three paintings.
        frames(2);
        SDL_SetWindowSize(window, 600, 450);
        frames(2);
        SDL_SetWindowSize(window, 400, 300);
        frames(1);
        // At 600x450 the scale is 1.5, so 20x10 becomes 30x15. Going back to 400x300 paints again,
        // because the frames of that size were dropped at the first resize.
        EXPECT_EQ(painted, (std::vector<std::pair<int, int>>{{20, 10}, {30, 15}, {20, 10}}));
        EXPECT_EQ(r.texture_count(), 1u) << "the frames of the old size are let go";
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Puts the environment back for tests that run later in the same process, removing the
    // variable if it was not set before.
    if (was) setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
}

// Under a picture over the whole screen with an opening (a curtain drawing back), what
// lies under it shows through the opening to its very edge, and not beside it.
TEST(RendererCover, WhatLiesUnderACoverShowsThroughItsOpeningOnly) {
    struct Case { const char* what; Layer layer; double x, xscale; };
    // S_GAP at 20 x 30 from 0, or mirrored from 400: its opening is x 160 to 239.
    for (const Case& c : {Case{"in the world", Layer::world, 0, 20}, Case{"on the screen layer", Layer::screen, 0, 20},
                          Case{"mirrored", Layer::world, 400, -20}}) {
        testing::RenderWorld w;
        w.room.colour = room_colour;
        w.start();
        // Deeper than the cover, so it is seen only through the opening, which is narrower than
        // the rectangle on both sides.
        w.list().add(Layer::world, 10, DrawRect{100, 100, 300, 200, false, c_red, 1});
        w.list().add(c.layer, 0, DrawSprite{w.gap, 0, c.x, 0, c.xscale, 30, 0, c_lime, 1});
        const RgbaImage img = shot_at(w, 400, 300).image;
        struct Probe { int x, y; Colour want; };
        // The pairs 159/160 and 239/240 straddle the sides of the opening. Within it, (200, 50) is
        // above the red rectangle and shows the room, while rows 199 and 200 straddle the
        // rectangle's lower edge. The comparisons are exact, so a blended column at an edge would
        // fail.
        for (const Probe& p : {Probe{159, 150, c_lime}, {160, 150, c_red}, {239, 150, c_red}, {240, 150, c_lime},
                               {200, 50, room_colour}, {200, 199, c_red}, {200, 200, room_colour}, {50, 150, c_lime}})
            EXPECT_EQ(img.rgb_at(p.x, p.y), p.want) << c.what << " at " << p.x << ", " << p.y;
    }
}

// The window's pixel format (xRGB, where opaque pictures are kept in that same format)
// shows what a screenshot's shows: pictures opaque and not, at their size, scaled,
// turned, mirrored, tinted and half seen.
TEST(RendererFormats, AnXrgbOutputShowsWhatAnRgbaOutputShows) {
    testing::RenderWorld w;
    w.room.colour = room_colour;
    w.start();
    w.list().sprite(DrawSprite{w.split, 0, 20, 20, 1, 1, 0, c_white, 1});
    w.list().sprite(DrawSprite{w.split, 0, 60, 20, 2, 3, 0, c_white, 1});
    w.list().sprite(DrawSprite{w.split, 0, 150, 50, 1, 1, 30, c_white, 1});
    w.list().sprite(DrawSprite{w.split, 0, 220, 20, -1, 1, 0, c_white, 0.5});
    w.list().sprite(DrawSprite{w.centred, 0, 250, 100, 2, 2, 45, c_yellow, 1});
    w.list().sprite(DrawSprite{w.white, 0, 300, 200, 1, 1, 0, c_aqua, 1});
    // This one is 400x150 at a quarter of full strength, so it blends over the lower half of the
    // picture, including the aqua sprite drawn just before it.
    w.list().sprite(DrawSprite{w.white, 0, 0, 150, 20, 15, 0, c_white, 0.25});
    const ScaledShot rgba = shot_at(w, 400, 300);
    const ScaledShot xrgb = shot_at(w, 400, 300, SDL_PIXELFORMAT_RGB888);
    int apart = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const std::uint32_t a = rgba.image.rgb_at(x, y), b = xrgb.image.rgb_at(x, y);
            // A pixel counts once however many of its channels differ; up to 2 per channel is
            // allowed for rounding that differs between the formats.
            apart += std::abs(colour_red(a) - colour_red(b)) > 2 || std::abs(colour_green(a) - colour_green(b)) > 2 ||
                     std::abs(colour_blue(a) - colour_blue(b)) > 2;
        }
    EXPECT_EQ(apart, 0);
    // Guards against two pictures that agree only because nothing was drawn: (25, 25) is in the
    // red half of the first sprite.
    EXPECT_EQ(xrgb.image.rgb_at(25, 25), c_red);
}

// A picture that fills the screen opaquely (a closed curtain, a cover) hides what lies
// under it, which is then not even painted; what lies over it still shows.
TEST(RendererCover, WhatAnOpaquePictureOverTheWholeScreenHidesIsNotDrawn) {
    struct Case { const char* what; Layer layer; double x, alpha; bool hides; };
    // Only a cover that is fully opaque and reaches all four edges may hide things. Starting at x
    // = 5 it leaves columns 0 to 4 open, which is enough for the sprite under it to be painted
    // even though the cover lies over that sprite completely.
    const Case cases[] = {
        {"a cover in the world", Layer::world, 0, 1, true},
        {"a cover on the screen layer", Layer::screen, 0, 1, true},
        {"a cover half seen", Layer::world, 0, 0.5, false},
        {"a cover that leaves a strip", Layer::world, 5, 1, false},
    };
    for (const Case& c : cases) {
        testing::RenderWorld w;
        w.room.colour = room_colour;
        w.start();
        w.list().add(Layer::world, 10, DrawSprite{w.centred, 0, 100, 100, 1, 1, 0, c_white, 1});   // under it
        w.list().add(c.layer, 0, DrawSprite{w.white, 0, c.x, 0, 20, 30, 0, c_blue, c.alpha});   // 400 x 300
        w.list().add(Layer::screen, -5, DrawRect{300, 200, 320, 220, false, c_red, 1});     // over it
        const ScaledShot got = shot_at(w, 400, 300);
        // The size tells the sprites apart: the one underneath is painted at 20x20 and the cover's
        // own frame at 20x10, so no name needs recording.
        const bool under_painted = std::count(got.painted.begin(), got.painted.end(), std::make_pair(20, 20)) > 0;
        EXPECT_EQ(under_painted, !c.hides) << c.what;
        EXPECT_EQ(got.image.rgb_at(310, 210), c_red) << c.what;
        if (c.hides) {
            // Two opposite corners and the hidden sprite's own place must have the cover's colour.
            for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {399, 299}}) EXPECT_EQ(got.image.rgb_at(x, y), c_blue) << c.what;
        } else if (c.x > 0) {
            EXPECT_EQ(got.image.rgb_at(2, 150), room_colour) << c.what;
            EXPECT_EQ(got.image.rgb_at(100, 100), c_blue) << c.what;
        } else {
            // At (100, 100) the half-seen cover lies over the white sprite and at (150, 150) over
            // the bare room, so the two mixtures must differ.
            EXPECT_NE(got.image.rgb_at(100, 100), got.image.rgb_at(150, 150)) << c.what << ": the sprite shows through";
        }
    }
}

}  // namespace
}  // namespace ritmo
