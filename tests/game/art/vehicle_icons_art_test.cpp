// The other vehicles' painted icons: a different picture for every choice each vehicle's
// pictures accept, and the robot's two pictures walking.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/support/painted_sprites.h"

namespace ritmo {
namespace {

using testing::pixels_of;
using testing::sprite_named;

// Compares the vehicles' icons pixel by pixel, so two choices that look alike fail even though
// their frame numbers differ. The first test goes through five vehicle sprites, and the second
// sets the robot's walking and flying pictures side by side, frame for frame.
TEST(VehicleIconArt, EveryChoiceHasAPictureOfItsOwn) {
    struct Case {
        const char* sprite;
        int last_frame;   // the swing's choices take two frames each
    };
    for (const Case& c : {Case{"S_PLAYER_02", 30}, {"S_PLAYER_03", 15}, {"S_PLAYER_04", 30}, {"S_PLAYER_05", 15},
                          {"S_PLAYER_06", 20}}) {
        const SpriteInfo& s = sprite_named(c.sprite);
        // For S_PLAYER_03, a last frame of 15 needs at least 16 frames, since the count includes
        // frame 0.
        ASSERT_GT(s.frames, c.last_frame) << c.sprite << ": frame 0 is no choice's";
        EXPECT_EQ(s.xorigin * 2, s.width) << c.sprite << " turns about its centre";
        EXPECT_EQ(s.yorigin * 2, s.height) << c.sprite;
        std::set<std::vector<std::uint8_t>> seen;
        for (int k = 0; k <= c.last_frame; ++k)
            EXPECT_TRUE(seen.insert(pixels_of(s, k)).second) << c.sprite << " frame " << k << " repeats one before it";
    }
}

TEST(VehicleIconArt, TheRobotWalksOnFootAndInFlight) {
    const SpriteInfo& foot = sprite_named("S_ROBOT_01");
    const SpriteInfo& flight = sprite_named("S_ROBOT_01_VUELA");
    ASSERT_EQ(foot.frames, flight.frames) << "the frame runs on from one picture to the other";
    for (const SpriteInfo* s : {&foot, &flight}) {
        std::set<std::vector<std::uint8_t>> steps;
        // The set drops repeated pictures, so a cycle may reuse a pose as long as three differ.
        for (int k = 0; k < s->frames; ++k) steps.insert(pixels_of(*s, k));
        EXPECT_GE(steps.size(), 3u) << s->name << ": a walk cycle";
    }
    // The equal frame counts asserted above let one index serve both pictures.
    for (int k = 0; k < foot.frames; ++k) EXPECT_NE(pixels_of(foot, k), pixels_of(flight, k)) << k;
}

}  // namespace
}  // namespace ritmo
