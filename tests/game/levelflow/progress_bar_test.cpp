// The progress bar and the pause button, as far as play relies on them.
#include <gtest/gtest.h>

#include "game/levelflow/progress_bar.h"
#include "game/state/kinds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

TEST(ProgressBar, FollowsTheRunnersXAcrossTheRoomHeldBetweenEmptyAndFull) {
    Scenario s;
    s.g().ya[0] = 1;
    s.g().juego[0] = 1;
    s.start("R_DEV_RUN");   // 6500 px wide
    auto* bar = dynamic_cast<O_BARRA_UNI*>(s.first(k::O_BARRA_UNI));
    ASSERT_NE(bar, nullptr);
    Instance& runner = *s.first(k::object294);
    struct Case { double x, progress; };
    for (auto [x, progress] : {Case{-50, 0}, Case{0, 0}, Case{3250, 50}, Case{6500, 100}, Case{7000, 100}}) {
        runner.x = x;
        runner.hspeed = 0;
        s.step();
        EXPECT_DOUBLE_EQ(bar->progreso, progress) << x;
    }
    EXPECT_EQ(s.world().room().screen_width, 889);
    EXPECT_EQ(s.world().room().screen_height, 500);
}

TEST(ProgressBar, InAMenusContextEveryBarRemovesItselfAtOnce) {
    Scenario s;
    s.g().ya[0] = 1;
    s.start("R_DEV_RUN");
    for (int i = 0; i < 3; ++i) {
        s.g().juego[0] = 2;
        s.step();
        EXPECT_FALSE(s.world().exists(k::O_BARRA_UNI)) << "made again every end step, gone at once";
    }
}

TEST(PauseButton, ClearsThePauseAndKeepsToTheViewsCorner) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().pause = 1;
    Instance* pause = s.world().create_instance(k::O_PAUSE, 850, 30);
    EXPECT_EQ(s.g().pause, 0);
    s.world().room().view.x = 300;
    s.world().room().view.y = 40;
    s.step();
    EXPECT_EQ(pause->x, 300 + 860);
    EXPECT_EQ(pause->y, 40 + 29);
}

}  // namespace
}  // namespace ritmo
