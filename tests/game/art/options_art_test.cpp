// The options' pictures: the fourteen frames the seven toggles show are each their own,
// so no two settings, and no two values of one, look alike (the low-detail and laser
// toggles show frames 6 and 7 alike by number, each in its own strip).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using testing::pixels_of;

TEST(OptionsArt, EveryFrameAToggleShowsIsItsOwn) {
    struct Case { const char* sprite; int first, second; };
    std::set<std::vector<std::uint8_t>> pictures;
    for (auto [sprite, first, second] : {Case{"S_BRUNDLE_DECO", 0, 1}, {"S_QUILLON_DECO", 2, 3},
                                         {"S_PARTICLES_DECO", 4, 5}, {"S_LOW_DETAIL_DECO", 6, 7},
                                         {"S_RTX_DECO", 6, 7}, {"S_SOUNDS_DECO", 8, 9}, {"S_ANIMATED", 10, 11}}) {
        EXPECT_TRUE(pictures.insert(pixels_of(sprite, first)).second) << sprite << " " << first;
        EXPECT_TRUE(pictures.insert(pixels_of(sprite, second)).second) << sprite << " " << second;
    }
}

}  // namespace
}  // namespace ritmo
