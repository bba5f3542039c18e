// The cube's painted icons: a different picture for every cube choice, and the five
// animated specials, each its own and moving.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using testing::pixels_of;
using testing::sprite_named;

// A set refuses a picture it already holds, so all 151 must differ, frame 0 for no cube included.
TEST(CubeIcons, EveryCubeChoiceHasAPictureOfItsOwn) {
    const SpriteInfo& cubes = sprite_named("S_PLAYER_01");
    // A shorter sheet ends the test here, before the loop asks for frames it lacks.
    ASSERT_GE(cubes.frames, 151) << "frames 1 to 150 for the choices, 0 for none";
    std::set<std::vector<std::uint8_t>> seen;
    for (int k = 0; k <= 150; ++k)
        EXPECT_TRUE(seen.insert(pixels_of(cubes, k)).second) << "frame " << k << " repeats one before it";
}

TEST(CubeIcons, TheSpecialsAnimateAndDifferFromEachOther) {
    const char* names[] = {"S_CUBO_ESPECIAL_01", "S_CUBO_ESPECIAL_02", "S_CUBO_ESPECIAL_03", "S_CUBO_ESPECIAL_04",
                           "S_CUBO_ESPECIAL_05"};
    std::set<std::vector<std::uint8_t>> firsts;
    for (const char* name : names) {
        const SpriteInfo& s = sprite_named(name);
        ASSERT_GT(s.frames, 1) << name;
        // A third of the way in is compared with the start: 30 frames would give frame 10. A
        // sprite needs at least 3 frames, since 2 / 3 is 0 and frame 0 would be compared with
        // itself.
        EXPECT_NE(pixels_of(s, 0), pixels_of(s, s.frames / 3)) << name << " does not move";
        // Only first frames are compared between specials.
        EXPECT_TRUE(firsts.insert(pixels_of(s, 0)).second) << name << " looks like another special";
    }
    const SpriteInfo& fourth = sprite_named("S_CUBO_ESPECIAL_04");
    EXPECT_GE(fourth.frames, 114) << "it holds poses up to frame 113";
    std::set<std::vector<std::uint8_t>> poses;
    // Equal pictures merge in the set, so its size is 4 only when all four differ.
    for (int pose : {8, 11, 45, 113}) poses.insert(pixels_of(fourth, pose));
    EXPECT_EQ(poses.size(), 4u) << "each pose a picture of its own";
}

}  // namespace
}  // namespace ritmo
