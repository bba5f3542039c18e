// The screen mirror as a screenshot shows it, in the view triggers' development room
// played by its input file: at full mirror the level is drawn mirrored and the progress
// bar on the screen layer is not; half way through the turn the level is squeezed into
// a narrow band about the middle of the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_hooks.h"
#include "engine/base/real.h"
#include "game/game.h"
#include "game/state/kinds/bodies.h"
#include "platform/sdl/sdl_app.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

RgbaImage shot(const World& w) {
    RgbaImage img;
    EXPECT_TRUE(render_screenshot(w, paint_game_frame, img));
    return img;
}

// The room's colour, which shows where the level is not drawn.
bool room_colour_at(const World& w, const RgbaImage& img, int x, int y) {
    return img.rgb_at(x, y) == (w.room().colour & 0xFFFFFF);
}

TEST(MirrorScreenshot, FullMirrorFlipsTheLevelNotTheBarAndMidFlipSqueezesIt) {
    std::ifstream in(data_folder() + "/replays/R_DEV_VIEW.txt");
    ASSERT_TRUE(in);
    std::stringstream script;
    script << in.rdbuf();
    Scenario s(1, 60, "R_DEV_VIEW");
    s.script(script.str());
    s.start(first_game_room());
    World& w = s.world();
    ASSERT_TRUE(s.step_until([&] { return real_eq(s.g().flip, 1); }, 600)) << "the mirror trigger";

    // Half way: 16 frames on, the scale is 0.04 and the level a sliver about the middle.
    ASSERT_TRUE(s.step_until([&] { return real_eq(w.room().view.projection_xscale, 0.04); }, 20));
    const RgbaImage squeezed = shot(w);
    const int W = squeezed.width, H = squeezed.height;
    ASSERT_EQ(W, 889);
    w.room().view.projection_xscale = 1;
    const RgbaImage plain = shot(w);
    // The row through the floor under the cube, on the screen.
    double sx, sy;
    ASSERT_TRUE(s.first(k::O_PLAYER_01));
    w.room_to_screen(s.first(k::O_PLAYER_01)->x, s.first(k::O_PLAYER_01)->y + 40, sx, sy);
    const int floor_y = static_cast<int>(sy);
    ASSERT_GT(floor_y, H / 2);
    ASSERT_LT(floor_y, H);
    EXPECT_FALSE(room_colour_at(w, plain, 40, floor_y)) << "the floor across the unsqueezed picture";
    EXPECT_TRUE(room_colour_at(w, squeezed, 40, floor_y)) << "squeezed away from the side";
    EXPECT_TRUE(room_colour_at(w, squeezed, W - 40, floor_y));
    EXPECT_FALSE(room_colour_at(w, squeezed, W / 2, floor_y)) << "and still drawn at the middle";

    // Full mirror: the scale stops at -1.04.
    ASSERT_TRUE(s.step_until([&] { return real_eq(w.room().view.projection_xscale, -1.04); }, 30));
    const RgbaImage mirrored = shot(w);
    w.room().view.projection_xscale = 1.04;   // the same picture, unmirrored
    const RgbaImage straight = shot(w);
    // The cube, left of the middle in the straight picture, stands as far right of it in
    // the mirrored one: the pixels about its centre are found again at the mirrored place
    // (to within a pixel of rounding), and not at the straight one.
    double cx, cy;
    w.room_to_screen(s.first(k::O_PLAYER_01)->x, s.first(k::O_PLAYER_01)->y, cx, cy);
    ASSERT_LT(cx, W / 2 - 50);
    auto near = [&](int x, int y, int x2) {
        for (int d = -1; d <= 1; ++d)
            if (x2 + d >= 0 && x2 + d < W && mirrored.rgb_at(x2 + d, y) == straight.rgb_at(x, y)) return true;
        return false;
    };
    int flipped_same = 0, same = 0, n = 0;
    for (int y = static_cast<int>(cy) - 12; y <= static_cast<int>(cy) + 12; y += 3) {
        for (int x = static_cast<int>(cx) - 12; x <= static_cast<int>(cx) + 12; x += 3) {
            ++n;
            flipped_same += near(x, y, W - 1 - x);
            same += near(x, y, x);
        }
    }
    EXPECT_GT(flipped_same, n * 2 / 3) << "mirrored";
    EXPECT_GT(flipped_same, same + n / 4);
    EXPECT_LT(same, n / 2) << "not where it stood";
    // The bar's fill grows from its left end in both.
    for (int x = 283; x < 290; ++x) EXPECT_EQ(mirrored.rgb_at(x, 19), straight.rgb_at(x, 19)) << x;
    EXPECT_FALSE(room_colour_at(w, mirrored, 285, 19)) << "the fill's left end, where it always is";
    EXPECT_NE(mirrored.rgb_at(W - 1 - 285, 19), mirrored.rgb_at(285, 19)) << "and no fill at the mirrored place";
}

}  // namespace
}  // namespace ritmo
