// The icon kit's and the gallery's pictures: a picture per frame where frames stand for
// different things.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using testing::pixels_of;

TEST(IconKitArt, EachGalleryPictureAndEachTabTitleIsItsOwn) {
    struct Case { const char* sprite; int frames; };
    for (auto [sprite, frames] : {Case{"S_GANADOR_01", 9}, Case{"S_TITULOS_ICONOS", 6}}) {
        std::set<std::vector<std::uint8_t>> pictures;
        for (int f = 0; f < frames; ++f) pictures.insert(pixels_of(sprite, f));
        EXPECT_EQ(pictures.size(), static_cast<std::size_t>(frames)) << sprite;
    }
}

}  // namespace
}  // namespace ritmo
