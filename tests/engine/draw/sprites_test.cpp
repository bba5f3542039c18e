/*
 * Checks the sprite registry and the choice of animation frame. Sprites are added, then looked up
 * by name for an index and by index for their data, with -1 and null as the answers for unknown
 * ones.
 */
#include "engine/draw/sprites.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ritmo {
namespace {

TEST(DrawSprites, FindsByNameAndAnswersUnknownsWithoutCrashing) {
    SpriteRegistry sprites;
    const int cube = sprites.add(SpriteInfo{"S_CUBE", 32, 32, 16, 16, 1, full_mask(32, 32), 0});
    const int spike = sprites.add(SpriteInfo{"S_SPIKE", 32, 32, 16, 32, 4, SpriteMask{8, 12, 24, 32}, 1});
    EXPECT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites.find("S_CUBE"), cube);
    EXPECT_EQ(sprites.find("S_SPIKE"), spike);
    EXPECT_EQ(sprites.get(spike)->mask.top, 12);
    EXPECT_EQ(sprites.find("S_NOWHERE"), -1);
    EXPECT_EQ(sprites.find(""), -1);
    EXPECT_EQ(sprites.get(-1), nullptr);
    EXPECT_EQ(sprites.get(2), nullptr);
}

TEST(DrawSprites, EverySpriteHasAFrameAndNoNegativeSize) {
    SpriteRegistry sprites;
    // add() repairs what it is given: a width of -4 becomes 0 and zero frames become one.
    const int i = sprites.add(SpriteInfo{"S_EMPTY", -4, 8, 0, 0, 0, full_mask(0, 0), 0});
    EXPECT_EQ(sprites.get(i)->frames, 1);
    EXPECT_EQ(sprites.get(i)->width, 0);
    // A second sprite of the same name does not hide the first.
    sprites.add(SpriteInfo{"S_EMPTY", 1, 1, 0, 0, 1, full_mask(1, 1), 0});
    EXPECT_EQ(sprites.find("S_EMPTY"), i);
}

TEST(DrawSprites, FrameToShowFloorsAndWraps) {
    struct Case { double index; int frames; int shown; };
    for (auto [index, frames, shown] :
         {Case{0, 4, 0}, {3.9, 4, 3}, {4, 4, 0}, {9.5, 4, 1}, {-0.5, 4, 3}, {-1, 4, 3}, {-4, 4, 0}, {7, 1, 0},
          {2, 0, 0}, {1e300, 4, 0}, {std::nan(""), 4, 0}, {INFINITY, 4, 0}}) {
        // The index is floored, then wrapped: 9.5 gives 9 and 9 mod 4 is 1, while -0.5 gives -1,
        // which wraps to 3. Infinity, NaN and a count of zero give frame 0.
        EXPECT_EQ(frame_to_show(index, frames), shown) << index << " of " << frames;
    }
}

}  // namespace
}  // namespace ritmo
