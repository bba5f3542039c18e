// The wave's painted icons: a different picture for every wave choice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/art/painters/painters.h"
#include "game/state/assets.h"

namespace ritmo {
namespace {

// Paints frames 0 to 15 of S_PLAYER_05 one by one and keeps their pixels in a set, whose refused
// insert gives away two frames with the same picture.
TEST(WaveIcons, EveryWaveChoiceHasAPictureOfItsOwn) {
    const SpriteRegistry& sprites = game_assets().sprites;
    const SpriteInfo& waves = *sprites.get(sprites.find("S_PLAYER_05"));
    ASSERT_GE(waves.frames, 16) << "frames 1 to 15 for the choices, 0 for none";
    EXPECT_EQ(look_of(waves), Look::wave);
    std::set<std::vector<std::uint8_t>> seen;
    for (int k = 0; k <= 15; ++k) {
        // A new canvas for each frame keeps earlier paint out of the comparison.
        paint::Canvas c(waves.width, waves.height);
        paint_sprite_frame(waves, k, c);
        EXPECT_TRUE(seen.insert(c.pixels()).second) << "frame " << k << " repeats one before it";
    }
}

}  // namespace
}  // namespace ritmo
