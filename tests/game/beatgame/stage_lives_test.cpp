// The lives that the stages' own cues give, on their files as shipped: the player is kept
// at five lives up to the step before a cue, then holds a count of the table's and is safe
// from hits while the cue runs.
#include <gtest/gtest.h>

#include "tests/game/beatgame/beat_support.h"

namespace ritmo {
namespace {

using testing::BeatRun;

TEST(BeatStageLives, EachCueGivesWhatItsGuardAllows) {
    struct Case {
        int stage;
        double frame, before, after;
    };
    const Case cases[] = {
        {2, 435, 2, 2},    // no lives operation
        {2, 870, 2, 3},    // one more from here on
        {4, 1820, 4, 5},
        {4, 4070, 4, 4},   // two more, only to one to three lives
        {4, 4070, 3, 5},
        {4, 4070, 1, 3},
        {5, 3790, 1, 5},   // all five
        {6, 1, 3, 3},      // the first cue gives none
        {6, 1900, 3, 5},   // two cues of one frame, each its own guard
        {6, 1900, 4, 5},
        {7, 4150, 1, 5},
        {8, 2100, 2, 5},
        {9, 2160, 3, 5},   // two cues of one frame
        {9, 2160, 2, 4},
        {10, 1, 4, 4},
        {10, 3675, 4, 5},
        {11, 1088, 1, 5},
        {11, 1360, 3, 4},
    };
    for (const Case& c : cases) {
        BeatRun r(c.stage);
        while (!(r.stage() && r.stage()->timeline >= c.frame - 1)) {
            if (O_PLAYER_01_new* p = r.player()) p->vida = 5;
            r.s.step();
            ASSERT_LT(r.w().step_count(), 10000u) << "stage " << c.stage;
        }
        ASSERT_DOUBLE_EQ(r.stage()->timeline, c.frame - 1);
        O_PLAYER_01_new* p = r.player();
        ASSERT_NE(p, nullptr);
        p->vida = c.before;
        p->activo = 0;
        r.s.step();
        ASSERT_DOUBLE_EQ(r.stage()->timeline, c.frame);
        EXPECT_DOUBLE_EQ(r.player()->vida, c.after) << "stage " << c.stage << " frame " << c.frame << " from " << c.before;
    }
}

}  // namespace
}  // namespace ritmo
