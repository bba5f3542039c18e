// The look of the ground in play: a stretched block drawn as its picture once a cell, in
// the tint of the level's front tiles; the floor carried down to the bottom of a view
// zoomed out past the room; the triggers left out of play and shown in the editor room.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/colour.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/sprites/ground.h"
#include "game/state/sprites/play.h"
#include "game/visuals/ground.h"
#include "tests/game/editor/editor_scene.h"
#include "tests/game/play_room.h"
#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using testing::EditorScene;
using testing::PlayRoom;

Colour times(Colour a, Colour b) {
    auto ch = [](int x, int y) { return x * y / 255; };
    return make_colour_rgb(ch(colour_red(a), colour_red(b)), ch(colour_green(a), colour_green(b)),
                           ch(colour_blue(a), colour_blue(b)));
}

// The block cells drawn, each a picture of the block at its top left corner, a row's
// picture counted as the cells it shows; every one drawn unscaled. Each cell's blend is
// the colour it shows in: a row painted in the front tint counts as the plain row in it.
std::vector<DrawSprite> drawn_cells(const World& w) {
    std::vector<DrawSprite> out;
    for (const DrawCommand& c : w.draw_list().commands()) {
        const auto* s = std::get_if<DrawSprite>(&c.what);
        if (!s || c.layer != Layer::world) continue;
        const bool front = s->sprite == spr::S_OBJ_0_SOLID_ROW_FRONT;
        if (s->sprite != spr::S_OBJ_0_SOLID && s->sprite != spr::S_OBJ_0_SOLID_ROW && !front) continue;
        EXPECT_EQ(s->xscale, 1);
        EXPECT_EQ(s->yscale, 1);
        const int cells = s->sprite == spr::S_OBJ_0_SOLID ? 1 : static_cast<int>(s->frame) + 1;
        for (int n = 0; n < cells; ++n) {
            DrawSprite one = *s;
            one.x += 50 * n;
            if (front) one.blend = times(s->blend, front_tint_painted);
            out.push_back(one);
        }
    }
    return out;
}

bool drawn_at(const World& w, double x, double y) {
    for (const DrawCommand& c : w.draw_list().commands())
        if (const auto* s = std::get_if<DrawSprite>(&c.what); s && s->x == x && s->y == y) return true;
    return false;
}

// The cells a block's drawing covers, by their top left corners.
std::set<std::pair<double, double>> cells_in(const std::vector<DrawSprite>& sprites, double left, double top,
                                             double right, double bottom) {
    std::set<std::pair<double, double>> out;
    for (const DrawSprite& s : sprites)
        if (s.x >= left && s.x < right && s.y >= top && s.y < bottom) out.insert({s.x, s.y});
    return out;
}

TEST(Ground, AStretchedBlockIsItsPictureOnceACellInTheFrontTilesTint) {
    enum Tinter { none, made, gone };
    struct Case { double entry; Tinter tinter; Colour tint; };
    const Case cases[] = {
        {4, made, make_colour_rgb(255, 0, 255)},   // the saved default
        {22, made, make_colour_rgb(0, 255, 255)},
        {48, made, c_white},   // no palette entry: the picture's own colours
        {4, none, c_white},    // no tinter in the room
        {4, gone, c_white},    // made, then gone
    };
    for (const Case& c : cases) {
        PlayRoom room("instance OBJ_0_SOLID 600 150 xscale=4\ninstance OBJ_0_SOLID 200 200 xscale=2 yscale=3\n", 0,
                      false);
        room.s.g().color[1] = c.entry;
        if (c.tinter != none) {
            Instance* tinter = room.s.world().create_instance(k::O_TILES_FONDOS, 0, 0);
            if (c.tinter == gone) tinter->destroy();
        }
        room.s.step();
        const std::vector<DrawSprite> blocks = drawn_cells(room.s.world());
        std::set<std::pair<double, double>> wide, tall;
        for (double x = 600; x < 800; x += 50) wide.insert({x, 150});
        for (double x = 200; x < 300; x += 50)
            for (double y = 200; y < 350; y += 50) tall.insert({x, y});
        EXPECT_EQ(cells_in(blocks, 600, 150, 800, 200), wide) << c.entry;
        EXPECT_EQ(cells_in(blocks, 200, 200, 300, 350), tall) << c.entry;
        ASSERT_EQ(blocks.size(), wide.size() + tall.size()) << "each cell once, and nothing besides";
        for (const DrawSprite& s : blocks) EXPECT_EQ(s.blend, c.tint) << c.entry << " " << c.tinter;
    }
}

// A row's frame f is f + 1 cells, each the block's own picture pixel for pixel, and
// nothing past them.
TEST(Ground, ARowsPictureIsTheBlocksPictureOnceACell) {
    struct Case { const char* block; const char* row; };
    for (const Case& c : {Case{"S_OBJ_0_SOLID", "S_OBJ_0_SOLID_ROW"}, Case{"S_PISO_01", "S_PISO_01_ROW"}}) {
        const paint::Canvas one = testing::painted(testing::sprite_named(c.block), 0);
        for (int frame : {0, 3, 9}) {
            const paint::Canvas row = testing::painted(testing::sprite_named(c.row), frame);
            int differ = 0, filled_past = 0;
            for (int y = 0; y < row.height(); ++y)
                for (int x = 0; x < row.width(); ++x) {
                    const paint::Rgba p = row.at(x, y);
                    if (x / 50 > frame) filled_past += p.a != 0;
                    else {
                        const paint::Rgba q = one.at(x % 50, y);
                        differ += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
                    }
                }
            EXPECT_EQ(differ, 0) << c.row << " frame " << frame;
            EXPECT_EQ(filled_past, 0) << c.row << " frame " << frame;
        }
        // The same row painted in the usual front tint, as the drawing would tint it.
        const std::string front = std::string(c.row) + "_FRONT";
        const paint::Canvas plain = testing::painted(testing::sprite_named(c.row), 9);
        const paint::Canvas tinted = testing::painted(testing::sprite_named(front.c_str()), 9);
        int differ = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const paint::Rgba p = plain.at(x, y), q = tinted.at(x, y);
                const Colour want = times(make_colour_rgb(p.r, p.g, p.b), front_tint_painted);
                differ += make_colour_rgb(q.r, q.g, q.b) != want || p.a != q.a;
            }
        EXPECT_EQ(differ, 0) << front;
    }
}

TEST(Ground, OnlyTheCellsInViewAreDrawn) {
    PlayRoom room("instance OBJ_0_SOLID 800 300 xscale=10\n", 0, false);
    room.s.step();
    const View& v = room.s.world().room().view;
    ASSERT_EQ(v.x, 0);
    // The view's right edge is at 889: the cells from 800 to 850 and 850 to 900 show.
    const std::vector<DrawSprite> blocks = drawn_cells(room.s.world());
    EXPECT_EQ(cells_in(blocks, 0, 0, 10000, 1000), (std::set<std::pair<double, double>>{{800, 300}, {850, 300}}));
}

TEST(Ground, AViewZoomedOutPastTheRoomShowsTheFloorToItsBottomEdge) {
    // The floor's lower row meets the room's bottom edge; the upper one has a pit.
    std::string placed;
    for (int x = 0; x < 3000; x += 500) {
        placed += "instance OBJ_0_SOLID " + std::to_string(x) + " 450 xscale=10\n";
        if (x != 500) placed += "instance OBJ_0_SOLID " + std::to_string(x) + " 400 xscale=10\n";
    }
    struct Case { double zoom, view_height; };
    for (const Case& c : {Case{2, 600}, Case{4, 800}}) {
        PlayRoom room(placed, 0, false);
        room.stop_runner();
        room.s.g().zoom[0] = c.zoom;
        ASSERT_TRUE(room.s.step_until([&] { return std::fabs(room.s.world().room().view.height - c.view_height) < 0.5; }, 600))
            << c.zoom;
        room.s.step();
        const World& w = room.s.world();
        const View& v = w.room().view;
        ASSERT_GT(v.y + v.height, w.room().height) << "the view reaches past the room";
        const std::vector<DrawSprite> blocks = drawn_cells(w);
        // Every column of the view, the pit's too, is ground from the lower row down.
        for (double x = std::floor(v.x / 50) * 50; x < v.x + v.width; x += 50)
            for (double y = 450; y < v.y + v.height; y += 50)
                EXPECT_EQ(cells_in(blocks, x, y, x + 1, y + 1).size(), 1u) << c.zoom << ": no cell at " << x << " " << y;
        EXPECT_TRUE(cells_in(blocks, 0, v.y + v.height, 1e6, 1e6).empty()) << "nothing past the view's edge";
    }
}

// The triggers: zoom, free flight and view, mirror, view angle and spin, background,
// colour and spawn.
constexpr int triggers[] = {
    k::OBJ_45_ZOOM_1,        k::OBJ_50_ZOOM_3,        k::OBJ_51_ZOOM_2,        k::OBJ_52_ZOOM_4,
    k::OBJ_55_FREE_FLIGHT_ON, k::OBJ_56_FREE_FLIGHT_OFF, k::OBJ_57_FREE_VIEW_ON, k::OBJ_58_FREE_VIEW_OFF,
    k::OBJ_59_MIRROR_OFF,    k::OBJ_60_MIRROR_ON,     k::OBJ_61_VIEW_ANGLE_1,  k::OBJ_62_VIEW_ANGLE_2,
    k::OBJ_63_VIEW_ANGLE_3,  k::OBJ_64_VIEW_ANGLE_4,  k::OBJ_65_VIEW_ANGLE_5,  k::OBJ_66_VIEW_ANGLE_6,
    k::OBJ_67_VIEW_ANGLE_7,  k::OBJ_68_VIEW_ANGLE_8,  k::OBJ_69_VIEW_SPIN_DEC, k::OBJ_70_VIEW_SPIN_INC,
    k::OBJ_71_VIEW_SPIN_STOP, k::OBJ_125_BACKGROUND_0, k::OBJ_126_BACKGROUND_8, k::OBJ_127_COLOR_1,
    k::OBJ_128_COLOR_2,      k::OBJ_129_COLOR_3,      k::OBJ_130_COLOR_4,      k::OBJ_131_COLOR_5,
    k::OBJ_132_COLOR_6,      k::OBJ_133_COLOR_7,      k::OBJ_134_COLOR_8,      k::OBJ_135_COLOR_9,
    k::OBJ_136_COLOR_10,     k::OBJ_137_COLOR_12,     k::OBJ_138_COLOR_11,     k::OBJ_557_SPAWN_TRIGGER,
};
// Elements that show in play, the plain marker's other users among them.
constexpr int shown[] = {k::OBJ_46_TELEPORT_A, k::OBJ_49_TELEPORT_B_EXIT, k::OBJ_53_DIRECTION_RIGHT,
                         k::OBJ_72_SHIP_PORTAL, k::OBJ_99_ORB_JUMP, k::OBJ_25_HAZARD, k::OBJ_84_SPEED_3};

TEST(Ground, TriggersAreLeftOutOfPlayAndShownInTheEditorRoom) {
    for (int kind : triggers) EXPECT_FALSE(drawn_in_play(kind)) << kind;
    for (int kind : shown) EXPECT_TRUE(drawn_in_play(kind)) << kind;

    // Placed high above the run, each in a cell of its own within the view.
    auto place_all = [](World& w, double x0, double y0) {
        std::vector<std::pair<int, std::pair<double, double>>> at;
        std::vector<int> kinds(std::begin(triggers), std::end(triggers));
        kinds.insert(kinds.end(), std::begin(shown), std::end(shown));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::pair<double, double> p{x0 + static_cast<double>(i % 16) * 40, y0 + static_cast<double>(i / 16) * 60};
            w.create_instance(kinds[i], p.first, p.second);
            at.push_back({kinds[i], p});
        }
        return at;
    };
    {
        PlayRoom room;
        const auto at = place_all(room.s.world(), 120, 60);
        room.s.step();
        for (const auto& [kind, p] : at)
            EXPECT_EQ(drawn_at(room.s.world(), p.first, p.second), drawn_in_play(kind)) << "in play: " << kind;
    }
    {
        EditorScene e;
        const View& v = e.w().room().view;
        const auto at = place_all(e.w(), v.x + 120, v.y + 200);
        e.s.step();
        for (const auto& [kind, p] : at) EXPECT_TRUE(drawn_at(e.w(), p.first, p.second)) << "in the editor: " << kind;
    }
}

}  // namespace
}  // namespace ritmo
