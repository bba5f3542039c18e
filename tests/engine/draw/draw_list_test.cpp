/*
 * Checks how a DrawList records draw commands and gives them back, and how colours are packed,
 * blended and converted. Each command issued takes the list's current layer and depth plus a
 * running order number. commands() returns them as issued, while sorted() returns pointers to them
 * in render order. The sorting test tags its boxes by x1, so a render order can be compared as
 * plain numbers. The colour tests call free functions and share no state with the list.
 */
#include "engine/draw/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ritmo {
namespace {

DrawRect box(double x) { return DrawRect{x, 0, x + 1, 1, false, c_white, 1}; }

// The x of each box, in render order, identifies which command came where.
std::vector<double> render_order(const DrawList& list) {
    std::vector<double> xs;
    // std::get throws on a command of another kind, so this helper suits only lists made wholly of
    // boxes.
    for (const DrawCommand* c : list.sorted()) xs.push_back(std::get<DrawRect>(c->what).x1);
    return xs;
}

TEST(DrawList, SortsWorldByDepthLargestFirstThenIssueOrderThenScreen) {
    struct Issue { Layer layer; double depth; double id; };
    DrawList list;
    for (auto [layer, depth, id] : {Issue{Layer::world, 0, 1}, {Layer::screen, 50, 2}, {Layer::world, 10, 3},
                                    {Layer::world, -5, 4}, {Layer::world, 10, 5}, {Layer::screen, -50, 6},
                                    {Layer::world, 0, 7}, {Layer::screen, 50, 8}}) {
        list.set_layer(layer);
        list.set_depth(depth);
        list.rect(box(id));
    }
    // Screen commands come last whatever their depth: 2 and 8 at depth 50 still follow world box 4
    // at -5. Equal depths keep the order of issue, as with 3 before 5 at depth 10.
    EXPECT_EQ(render_order(list), (std::vector<double>{3, 5, 1, 7, 4, 2, 8, 6}));
    // commands() keeps the order of issue.
    ASSERT_EQ(list.commands().size(), 8u);
    for (std::size_t i = 0; i < list.commands().size(); ++i) EXPECT_EQ(list.commands()[i].order, i);
}

TEST(DrawList, CommandsTakeTheLayerAndDepthSetBeforeThem) {
    DrawList list;
    list.set_depth(-20);
    list.line(DrawLine{0, 0, 10, 10, 2, c_red, 1});
    list.set_layer(Layer::screen);
    list.text(DrawText{0, "score", 5, 5, HAlign::center, VAlign::top, c_white, 1});
    // add() places a command on its own terms and leaves the current setting alone.
    list.add(Layer::world, 100000, DrawEffect{DrawEffect::ring, 1, 2, 0, c_aqua, 0});
    list.circle(DrawCircle{0, 0, 4, true, c_lime, 1});

    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].layer, Layer::world);
    EXPECT_EQ(c[0].depth, -20);
    EXPECT_EQ(c[1].layer, Layer::screen);
    EXPECT_EQ(std::get<DrawText>(c[1].what).text, "score");
    EXPECT_EQ(std::get<DrawText>(c[1].what).xscale, 1);
    EXPECT_EQ(c[2].layer, Layer::world);
    EXPECT_EQ(c[2].depth, 100000);
    // The circle was issued after add(), yet it takes the screen layer set before the text and the
    // depth -20 set before the line. Changing the layer does not reset the depth.
    EXPECT_EQ(c[3].layer, Layer::screen);
    EXPECT_EQ(c[3].depth, -20);
}

TEST(DrawList, ClearEmptiesAndStartsOverInTheWorldAtDepthZero) {
    DrawList list;
    list.set_layer(Layer::screen);
    list.set_depth(7);
    list.rect(box(1));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.layer(), Layer::world);
    EXPECT_EQ(list.depth(), 0);
    // Numbering restarts too: the first command after clear() has order 0, which keeps order equal
    // to the index in commands().
    list.rect(box(2));
    EXPECT_EQ(list.commands()[0].order, 0u);
    EXPECT_EQ(list.commands()[0].layer, Layer::world);
}

TEST(DrawList, KeepsASpriteTheRegistryDoesNotKnow) {
    DrawList list;
    list.sprite(DrawSprite{-1, 0, 10, 20, 1, 1, 0, c_white, 1});
    list.sprite(DrawSprite{9999, 2.5, 10, 20, -1, 1, 90, c_red, 0.5});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::get<DrawSprite>(list.commands()[0].what).sprite, -1);
    EXPECT_EQ(list.sorted().size(), 2u);
}

// A NaN depth (say, from a division by zero in a handler) must not poison the sort.
TEST(DrawList, NanDepthDrawsAtDepthZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DrawList list;
    for (int i = 0; i < 64; ++i) {
        // NaN lands on every third box, between depths 1 and -1. Comparisons with NaN are false,
        // so a raw NaN would break the strict weak ordering that a standard sort requires.
        list.set_depth(i % 3 == 0 ? nan : (i % 3 == 1 ? 1.0 : -1.0));
        list.rect(box(i));
    }
    // add() receives its depth as an argument and not through set_depth(), so this second way in
    // needs its own NaN.
    list.add(Layer::world, nan, box(100));
    const auto sorted = list.sorted();
    ASSERT_EQ(sorted.size(), 65u);
    double previous = std::numeric_limits<double>::infinity();
    for (const DrawCommand* c : sorted) {
        EXPECT_FALSE(std::isnan(c->depth));
        EXPECT_LE(c->depth, previous);
        previous = c->depth;
    }
}

TEST(DrawColour, PacksRedLowThenGreenThenBlue) {
    struct Case { Colour c; Colour packed; };
    // Red is the lowest byte: rgb(1, 2, 3) packs as 0x030201, and c_orange, 0x40A0FF, is red 255,
    // green 160, blue 64.
    for (auto [c, packed] : {Case{c_white, 0xFFFFFF}, {c_black, 0}, {c_red, 0x0000FF}, {c_lime, 0x00FF00},
                             {c_blue, 0xFF0000}, {c_yellow, 0x00FFFF}, {c_aqua, 0xFFFF00}, {c_fuchsia, 0xFF00FF},
                             {c_gray, 0x808080}, {c_orange, 0x40A0FF}, {make_colour_rgb(1, 2, 3), 0x030201}}) {
        EXPECT_EQ(c, packed);
    }
    constexpr Colour c = make_colour_rgb(10, 200, 255);
    static_assert(colour_red(c) == 10 && colour_green(c) == 200 && colour_blue(c) == 255);
    // Channels are clamped and not wrapped: -40 becomes 0 and 300 becomes 255.
    EXPECT_EQ(make_colour_rgb(-40, 300, 128), make_colour_rgb(0, 255, 128));
}

TEST(DrawColour, MergeBlendsEachChannelAndHoldsTheEnds) {
    EXPECT_EQ(merge_colour(c_black, c_white, 0.5), make_colour_rgb(128, 128, 128));
    // Channels round to the nearest integer: red is 255 * 0.75 = 191.25, giving 191, and blue is
    // 255 * 0.25 = 63.75, giving 64.
    EXPECT_EQ(merge_colour(c_red, c_blue, 0.25), make_colour_rgb(191, 0, 64));
    EXPECT_EQ(merge_colour(c_red, c_blue, 0), c_red);
    EXPECT_EQ(merge_colour(c_red, c_blue, 1), c_blue);
    EXPECT_EQ(merge_colour(c_red, c_blue, -3), c_red);
    EXPECT_EQ(merge_colour(c_red, c_blue, 7), c_blue);
    // A NaN amount gives the first colour, the same as an amount of 0.
    EXPECT_EQ(merge_colour(c_red, c_blue, std::nan("")), c_red);
}

TEST(DrawColour, HsvUsesTheZeroTo255Ranges) {
    struct Case { double h, s, v; Colour expected; };
    // The hue circle spans 255, so 85 is a third of the way round (lime) and 42.5 a sixth
    // (yellow). Hue wraps: 255 equals 0, and -85 equals 170, blue. With saturation 0 the hue has
    // no effect.
    for (auto [h, s, v, expected] : {Case{0, 255, 255, c_red}, {85, 255, 255, c_lime}, {170, 255, 255, c_blue},
                                     {42.5, 255, 255, c_yellow}, {255, 255, 255, c_red}, {-85, 255, 255, c_blue},
                                     {123, 0, 255, c_white}, {200, 255, 0, c_black},
                                     {0, 255, 128, make_colour_rgb(128, 0, 0)}}) {
        EXPECT_EQ(make_colour_hsv(h, s, v), expected) << h << "," << s << "," << v;
    }
}

}  // namespace
}  // namespace ritmo
