// The level overview draws every element a level places, the triggers that play leaves
// undrawn among them.
#include <gtest/gtest.h>

#include "game/state/elements.h"
#include "game/visuals/ground.h"
#include "tools/overview_colours.h"

namespace ritmo {
namespace {

TEST(Overview, DrawsEveryTriggerThatPlayLeavesOut) {
    int left_out = 0;
    for (const Element& e : elements) {
        if (drawn_in_play(e.kind)) continue;
        ++left_out;
        Rgb c{};
        ASSERT_TRUE(overview::family_colour(e.kind, c)) << e.name;
        EXPECT_TRUE(c.r == overview::trigger.r && c.g == overview::trigger.g && c.b == overview::trigger.b) << e.name;
    }
    EXPECT_EQ(left_out, 36) << "the zoom, view, background, colour and spawn triggers";
}

}  // namespace
}  // namespace ritmo
