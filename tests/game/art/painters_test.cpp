/*
 * Paints sprite rows onto canvases and checks the pixels that come out, with some rows taken from
 * the game's table and others made up on the spot. The table tests walk the loaded rows and ask
 * that they name a known painter and leave visible pixels. The tests on made-up rows vary the
 * name, painter, colour or mark to show what a picture depends on, and probe single pixels for its
 * shape. The last two use a bare canvas with no sprite, to check how circles, polygons and stars
 * are filled.
 */
#include "game/art/painters/painters.h"

#include <gtest/gtest.h>

#include <set>

#include "game/state/assets.h"
#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using paint::Canvas;
using testing::painted;
using testing::sprite_named;

// A row built by hand, outside the table, so that a test can vary one field and hold the rest.
SpriteInfo sprite(const char* name, int w, int h, int frames = 1, int painter = P_NONE,
                  SpritePaint paint = SpritePaint{0.3, 0.75, 0.95}) {
    return SpriteInfo{name, w, h, 0, 0, frames, full_mask(w, h), painter, paint};
}

// Counts the pixels whose alpha is above 128; fainter ones, such as a soft edge, do not make a
// sprite count as showing.
int opaque(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.at(x, y).a > 128;
    return n;
}

// At most the first 20 frames of a sprite are painted, so a long sheet is checked only at its
// start.
TEST(Painters, EverySpriteOfTheTableShowsOnEveryFrame) {
    const SpriteRegistry& sprites = game_assets().sprites;
    ASSERT_GT(sprites.size(), 0u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteInfo& s = *sprites.get(static_cast<int>(i));
        // It has no area, so the count of opaque pixels below could only be 0.
        if (s.name == "S_VACIO") {
            EXPECT_EQ(s.width * s.height, 0) << "the empty picture has no pixels";
            continue;
        }
        // The curtains open all the way on their last frames; every other frame shows.
        for (int f = 0; f < std::min(s.frames, 20); ++f) {
            const Canvas c = painted(s, f);
            // A closing curtain starts open, so its frame 0 may be empty.
            if (painter_name(s.painter) == "P_CURTAIN_CLOSE" && f == 0) continue;
            EXPECT_GT(opaque(c), 0) << s.name << " frame " << f << " (" << painter_name(s.painter) << ")";
        }
    }
}

// Every sprite row names its painter, and a look's row gives the look its colour: what
// a sprite shows is said in its row, never taken from its name.
TEST(Painters, EverySpriteRowNamesItsPainterAndALooksColour) {
    const SpriteRegistry& sprites = game_assets().sprites;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteInfo& s = *sprites.get(static_cast<int>(i));
        EXPECT_NE(s.painter, P_NONE) << s.name << " names no painter";
        // Stops the test on an unknown painter, as the colour rule below is chosen by the
        // painter's name.
        ASSERT_FALSE(painter_name(s.painter).empty()) << s.name << ": painter " << s.painter << " is not in painters.def";
        // True for a painter that takes no colour from the row. P_BADGE has the generic look too
        // but does take one, so it is left out.
        const bool own = look_of(s) == Look::generic && painter_name(s.painter) != "P_BADGE";
        // The two flags must be opposite: a P_ORB row must give a colour, and a generic row other
        // than a badge must not.
        EXPECT_NE(s.paint.given, own) << s.name << (own ? " gives a colour its painter does not take"
                                                        : " gives its look no colour");
    }
}

TEST(Painters, TheLookComesFromThePainterLineAlone) {
    struct Case { const char* name; int painter; Look look; };
    // Several names contradict their painter on purpose, so a look guessed from the name would
    // fail here. P_NONE and a number outside the table both fall back to generic.
    const Case cases[] = {
        {"S_DEMO_BLOCK", P_BLOCK, Look::block},
        {"S_QWERTY", P_ORB, Look::orb},
        {"S_ORB_YELLOW", P_HAZARD, Look::hazard},   // the name's words count for nothing
        {"S_SPIKE", P_PORTAL, Look::portal},
        {"S_X", P_SHIP_ICONS, Look::ship},
        {"S_X", P_CUBE, Look::cube},
        {"S_X", P_BACKGROUND, Look::background},
        {"S_X", P_ARROW, Look::arrow},
        {"S_BACK", P_ARROW_LEFT, Look::arrow_left},
        {"S_BACK", P_BADGE, Look::generic},
        {"S_ORB", P_NONE, Look::generic},
        {"S_QWERTY", 100000, Look::generic},   // a painter number the table lacks
    };
    for (const Case& c : cases) EXPECT_EQ(look_of(sprite(c.name, 32, 32, 1, c.painter)), c.look) << c.name;
}

TEST(Painters, TheRowsColourAndMarkChooseThePicture) {
    const SpritePaint yellow{0.14, 0.85, 1}, pink{0.92, 0.55, 1};
    EXPECT_EQ(painted(sprite("S_ORB_PINK", 40, 40, 1, P_ORB, yellow), 0).pixels(),
              painted(sprite("S_QWERTY", 40, 40, 1, P_ORB, yellow), 0).pixels())
        << "the name changes nothing";
    EXPECT_NE(painted(sprite("S_ORB", 40, 40, 1, P_ORB, yellow), 0).pixels(),
              painted(sprite("S_ORB", 40, 40, 1, P_ORB, pink), 0).pixels());
    // Just off the middle of the 40 by 40 orb. High red and green with low blue make yellow.
    const paint::Rgba centre = painted(sprite("S_ORB", 40, 40, 1, P_ORB, yellow), 0).at(24, 24);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 150) << "yellow";
    EXPECT_LT(centre.b, 120);
    // Both badges have one colour and differ only in the fourth value, 1 against 2.
    EXPECT_NE(painted(sprite("S_B", 40, 40, 1, P_BADGE, SpritePaint{0.3, 0.75, 0.95, 1}), 0).pixels(),
              painted(sprite("S_B", 40, 40, 1, P_BADGE, SpritePaint{0.3, 0.75, 0.95, 2}), 0).pixels())
        << "the mark";
    EXPECT_NE(painted(sprite("S_A", 40, 60, 1, P_ARROW), 0).pixels(), painted(sprite("S_A", 40, 60, 1, P_ARROW_LEFT), 0).pixels());
}

TEST(Painters, ShapesReadAsWhatTheyAre) {
    // A cube icon is a bordered square: its corners are filled. A hazard is a triangle
    // standing on its base; an orb and a portal are round: their corners are empty.
    const Canvas cube = painted(sprite("S_ICON_CUBE", 40, 40, 1, P_CUBE), 0);
    EXPECT_GT(cube.at(1, 1).a, 128);
    EXPECT_GT(cube.at(38, 38).a, 128);
    const Canvas spike = painted(sprite("S_SPIKE", 40, 40, 1, P_HAZARD), 0);
    // Exactly 0, not merely below 128: not even a soft edge may reach the corner.
    EXPECT_EQ(spike.at(1, 1).a, 0);
    EXPECT_EQ(spike.at(38, 1).a, 0);
    EXPECT_GT(spike.at(20, 3).a, 128) << "the point";
    EXPECT_GT(spike.at(2, 38).a, 128) << "the base";
    const Canvas orb = painted(sprite("S_ORB", 40, 40, 1, P_ORB), 0);
    EXPECT_EQ(orb.at(1, 1).a, 0);
    EXPECT_GT(orb.at(20, 20).a, 128);
    const Canvas portal = painted(sprite("S_PORTAL", 30, 90, 1, P_PORTAL), 0);
    EXPECT_EQ(portal.at(1, 1).a, 0);
    // The middle of a 30 by 90 picture is (15, 45), so this probe and the next sit near the ends
    // of the oval's two axes.
    EXPECT_GT(portal.at(15, 2).a, 128) << "the top of the oval";
    EXPECT_GT(portal.at(2, 45).a, 128) << "its side";
}

TEST(Painters, EachIconFrameHasItsOwnColourAndPattern) {
    const SpriteInfo kit = sprite("S_ICON_CUBE", 40, 40, 12, P_CUBE);
    std::set<std::vector<std::uint8_t>> pictures;
    std::set<std::tuple<int, int, int>> fills;
    for (int f = 0; f < kit.frames; ++f) {
        const Canvas c = painted(kit, f);
        pictures.insert(c.pixels());
        const paint::Rgba fill = c.at(5, 20);   // between the border and the face
        // Dividing by 16 groups near shades: 200 and 207 both give 12, so colours must differ
        // visibly, not by a unit or two.
        fills.insert({fill.r / 16, fill.g / 16, fill.b / 16});
    }
    EXPECT_EQ(pictures.size(), 12u);
    EXPECT_EQ(fills.size(), 12u) << "two frames share a colour";
}

TEST(Painters, NamedPaintersDrawWhatTheirLinesSay) {
    const SpriteInfo open = sprite_named("S_OPEN"), close = sprite_named("S_CLOSE"), white = sprite_named("O_CARGA"),
                     flags = sprite_named("S_BANDERAS_LENGUAJE");
    // The middle column, where the test tells an open curtain from a closed one.
    const int oc = open.width / 2, cc = close.width / 2;
    EXPECT_GT(painted(open, 0).at(oc, 5).a, 128) << "frame 0 closed";
    EXPECT_EQ(painted(open, open.frames - 1).at(oc, 5).a, 0) << "the last nearly open";
    EXPECT_EQ(painted(close, 0).at(cc, 5).a, 0) << "frame 0 open";
    EXPECT_GT(painted(close, close.frames - 1).at(cc, 5).a, 128) << "the last closed";
    const Canvas w = painted(white, 0);
    EXPECT_EQ(opaque(w), white.width * white.height);
    // 765 is 3 * 255, reached only when all three channels are full, so the pixel is pure white.
    EXPECT_EQ(w.at(3, 3).r + w.at(3, 3).g + w.at(3, 3).b, 765);
    const paint::Rgba spain = painted(flags, 0).at(flags.width / 2, flags.height / 2);
    EXPECT_GT(spain.r, 200);
    EXPECT_GT(spain.g, 150) << "yellow in the middle";
    EXPECT_LT(spain.b, 80);
}

TEST(Painters, OddSizesAndFramesNeverBreak) {
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {1, 200}, {300, 2}}) {
        const SpriteInfo s = sprite("S_ICON_CUBE", w, h, 3, P_CUBE);
        // Frames -7 and 99 lie outside the sprite's three.
        for (int f : {-7, 0, 2, 99}) {
            Canvas c(w, h);
            paint_sprite_frame(s, f, c);
            // Four bytes a pixel: 1 by 200 gives 800, and 0 by 0 gives none.
            EXPECT_EQ(c.pixels().size(), static_cast<std::size_t>(w) * h * 4);
        }
    }
    // Frame -1 of 4 must come out as frame 3. The % operator alone would leave -1, so negative
    // frames need care.
    EXPECT_EQ(painted(sprite("S_ICON_CUBE", 30, 30, 4, P_CUBE), -1).pixels(), painted(sprite("S_ICON_CUBE", 30, 30, 4, P_CUBE), 3).pixels())
        << "frames wrap as the renderer's do";
}

TEST(Canvas, EdgesAreSmoothAndPolygonsFillWhicheverWayTheyTurn) {
    Canvas c(20, 20);
    c.circle(10, 10, 5, paint::rgba(255, 0, 0));
    EXPECT_EQ(c.at(10, 10).a, 255);
    EXPECT_EQ(c.at(0, 0).a, 0);
    // The circle ends at x = 10 + 5 = 15, so pixel 14 lies on the rim and must be blended, neither
    // empty nor full.
    const int edge = c.at(14, 10).a;
    EXPECT_TRUE(edge > 0 && edge < 255) << "partly covered at the rim: " << edge;
    Canvas a(20, 20), b(20, 20);
    a.polygon({{2, 2}, {18, 2}, {10, 18}}, paint::rgba(0, 0, 255));
    // The same three corners in reverse order, so the triangle turns the other way.
    b.polygon({{10, 18}, {18, 2}, {2, 2}}, paint::rgba(0, 0, 255));
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_EQ(a.at(10, 6).a, 255);
    // The triangle narrows downwards: at y = 16 it spans only about x = 9 to 11, so x = 3 is
    // outside.
    EXPECT_EQ(a.at(3, 16).a, 0);
}

TEST(Canvas, AStarFillsItsPointsAndLeavesItsHollows) {
    Canvas c(40, 40);
    c.star(20, 20, 18, 0.45, paint::rgba(255, 255, 255));
    EXPECT_EQ(c.at(20, 20).a, 255) << "middle";
    // The top point reaches y = 20 - 18 = 2, so this pixel is just inside it.
    EXPECT_EQ(c.at(20, 4).a, 255) << "the top point";
    // Between the two upper points, where a single ten-cornered polygon used to spill.
    EXPECT_EQ(c.at(30, 8).a, 0);
    EXPECT_EQ(c.at(10, 8).a, 0);
}

}  // namespace
}  // namespace ritmo
