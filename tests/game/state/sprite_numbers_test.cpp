// A sprite's number by name (spr::NAME, from the fragments' headers, each going on from
// the one before it) is its index in the sprite registry, which adds the rows of
// sprites.def in order; a header chained to the wrong fragment would give a painter or a
// hash the wrong picture. The same for the sounds.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "game/state/assets.h"
#include "game/state/sounds.h"
#include "game/state/sprites.h"

namespace ritmo {
namespace {

TEST(SpriteNumbers, EveryNameIsItsIndexInTheRegistry) {
    const std::vector<std::pair<std::string_view, int>> rows = {
#define SPRITE(name, ...) {#name, spr::name},
#include "game/state/sprites.def"
#undef SPRITE
    };
    const GameAssets& a = game_assets();
    ASSERT_EQ(a.sprites.size(), rows.size());
    EXPECT_EQ(spr::count, static_cast<int>(rows.size()));
    for (const auto& [name, number] : rows) EXPECT_EQ(a.sprites.find(name), number) << name;
}

TEST(SpriteNumbers, EverySoundNameIsItsIndexInTheRegistry) {
    const std::vector<std::pair<std::string_view, int>> rows = {
#define SOUND(name, ...) {#name, snd::name},
#include "game/state/sounds.def"
#undef SOUND
    };
    const GameAssets& a = game_assets();
    ASSERT_EQ(a.sounds.size(), rows.size());
    for (const auto& [name, number] : rows) EXPECT_EQ(a.sounds.find(name), number) << name;
}

}  // namespace
}  // namespace ritmo
