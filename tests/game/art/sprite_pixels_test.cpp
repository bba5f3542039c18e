// Every sprite's picture, pinned: a hash of the pixels of its first eight frames and its
// last, against the list in sprite_pixels.txt. A change to a painter or to a sprite's row that changes what
// is drawn shows here sprite by sprite; when the change is meant, write the list again:
//   RITMO_WRITE_SPRITE_PIXELS=tests/game/art/sprite_pixels.txt build/tests/game_tests --gtest_filter='SpritePixels.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/state/assets.h"
#include "tests/support/painted_sprites.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// The frames a sprite's hash covers: the first eight and the last (the long icon sheets
// would take most of the suite's painting time).
constexpr int frames_hashed = 8;

std::uint64_t pixel_hash(const SpriteInfo& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (int f = 0; f < s.frames; f = f + 1 < frames_hashed ? f + 1 : std::max(f + 1, s.frames - 1))
        for (std::uint8_t byte : testing::pixels_of(s, f)) h = (h ^ byte) * 1099511628211ull;
    return h;
}

TEST(SpritePixels, EverySpriteIsPaintedAsItWas) {
    const SpriteRegistry& sprites = game_assets().sprites;
    std::map<std::string, std::uint64_t> pinned;
    std::istringstream in(testing::slurp(std::string(RITMO_TEST_DIR) + "/game/art/sprite_pixels.txt"));
    for (std::string name, hex; in >> name >> hex;) pinned[name] = std::stoull(hex, nullptr, 16);

    std::ostringstream now;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteInfo& s = *sprites.get(static_cast<int>(i));
        const std::uint64_t h = pixel_hash(s);
        now << s.name << ' ' << std::hex << h << std::dec << '\n';
        const auto at = pinned.find(s.name);
        if (at == pinned.end()) ADD_FAILURE() << s.name << " has no pinned picture";
        else EXPECT_EQ(at->second, h) << s.name << " is painted differently";
    }
    if (const char* out = std::getenv("RITMO_WRITE_SPRITE_PIXELS")) std::ofstream(out) << now.str();
}

}  // namespace
}  // namespace ritmo
