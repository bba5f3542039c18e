// The curtains and the input lock they hold, and the loading cover.
#include <gtest/gtest.h>

#include <variant>

#include "game/startup/curtains.h"
#include "game/startup/language.h"
#include "game/state/assets.h"
#include "game/state/kinds/startup.h"
#include "game/state/sprites/startup.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

double lock(Scenario& s) { return s.g().mensajes[0]; }

TEST(Curtains, OpeningCurtainHoldsTheLockExactlyTenSteps) {
    Scenario s;
    s.start("MENU_PRINCIPAL");   // its set-up frees the lock and makes an OPEN
    ASSERT_NE(s.first(k::OPEN), nullptr);
    EXPECT_EQ(lock(s), 1);
    for (int step = 1; step < open_curtain_lock_steps; ++step) {
        s.step();
        EXPECT_EQ(lock(s), 1) << "after step " << step;
    }
    s.step();
    EXPECT_EQ(lock(s), 0);
    EXPECT_NE(s.first(k::OPEN), nullptr) << "the curtain outlives its lock";
    EXPECT_TRUE(s.step_until([&] { return s.first(k::OPEN) == nullptr; }, 20));
}

TEST(Curtains, ClosingCurtainHoldsTheLockUntilItsAnimationEndsAfterTheRoomHasChanged) {
    for (int fps : {60, 30}) {
        Scenario s(1, fps);
        s.start("R_ENGINE_DEMO");
        Instance* close = s.world().create_instance(k::CLOSE, 0, 0);
        EXPECT_EQ(lock(s), 1);
        int steps = 0;
        double last_frame = 0;
        while (s.first(k::CLOSE) && steps < 100) {
            EXPECT_EQ(lock(s), 1) << "after step " << steps;
            last_frame = close->image_index;
            s.step();
            ++steps;
        }
        EXPECT_EQ(lock(s), 0);
        // A button changes room 30 steps after its release, at both rates: the room must
        // change under the curtain, or the old one shows again for the steps between.
        EXPECT_GT(steps, language_leave_steps) << fps;
        EXPECT_EQ(last_frame + 1, s.world().sprites().get(spr::S_CLOSE)->frames) << "it ends on its last frame";
    }
}

TEST(Curtains, TheFirstReleaseWinsOverAnotherCurtain) {
    Scenario s;
    s.start("MENU_PRINCIPAL");
    s.step(5);
    s.world().create_instance(k::CLOSE, 0, 0);
    s.step(5);   // the opening curtain's timer runs out
    EXPECT_EQ(lock(s), 0);
    EXPECT_NE(s.first(k::CLOSE), nullptr) << "released while the closing curtain still runs";

    // And the other way round: a closing curtain's end frees a lock an opening one holds.
    s.step_until([&] { return s.first(k::CLOSE) == nullptr; });
    s.world().create_instance(k::CLOSE, 0, 0);
    s.step(language_leave_steps - 5);   // the closing curtain ends sooner than an opening one's timer
    Instance* open = s.world().create_instance(k::OPEN, 0, 0);
    s.step_until([&] { return s.first(k::CLOSE) == nullptr; });
    ASSERT_NE(s.first(k::OPEN), nullptr);
    EXPECT_GT(open->alarm[0], 0) << "the opening curtain's timer still runs";
    EXPECT_EQ(lock(s), 0);
}

TEST(Curtains, OpeningCurtainKeepsToTheViewAndClosingOneStays) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    Instance* open = s.world().create_instance(k::OPEN, 0, 0);
    Instance* close = s.world().create_instance(k::CLOSE, 0, 0);
    s.world().room().view.x = 300;
    s.world().room().view.y = 40;
    s.step();
    EXPECT_EQ(open->x, 300);
    EXPECT_EQ(open->y, 40);
    EXPECT_EQ(close->x, 0);
    EXPECT_EQ(close->y, 0);
    EXPECT_EQ(open->image_xscale, 50);
    EXPECT_EQ(open->image_yscale, 30);
    EXPECT_EQ(close->image_xscale, 30);
    EXPECT_EQ(close->image_yscale, 30);
}

// A room without set-up makes no curtain and never clears the lock; a curtain that
// ends with the room before must not leave its buttons dead.
TEST(Curtains, ARoomChangeDuringACurtainLeavesTheLockFree) {
    for (int curtain : {k::OPEN, k::CLOSE}) {
        Scenario s;
        s.start("MENU_PRINCIPAL");
        s.step(12);
        s.world().create_instance(curtain, 0, 0);
        ASSERT_EQ(lock(s), 1);
        s.world().goto_room("R_ENGINE_DEMO");
        s.step();
        EXPECT_EQ(s.room(), "R_ENGINE_DEMO");
        EXPECT_EQ(lock(s), 0) << "curtain " << curtain;
    }
}

TEST(Curtains, RoomWithSetupCurtainHoldsTheLockAfterTheChange) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.world().create_instance(k::OPEN, 0, 0);   // as a button does just before it leaves
    s.world().goto_room("MENU_PRINCIPAL");
    s.step();   // the room changes at the end of this step; its set-up makes a fresh OPEN
    s.step(open_curtain_lock_steps - 1);
    EXPECT_EQ(lock(s), 1);
    s.step();
    EXPECT_EQ(lock(s), 0);
}

// ---- the loading cover ----

int cover_draws(const DrawList& list) {
    int n = 0;
    for (const DrawCommand& c : list.commands()) {
        const auto* sprite = std::get_if<DrawSprite>(&c.what);
        if (sprite && sprite->sprite == spr::O_CARGA && c.layer == Layer::screen) {
            EXPECT_EQ(sprite->x, 0);
            EXPECT_EQ(sprite->y, 0);
            EXPECT_EQ(sprite->xscale, 50);
            EXPECT_EQ(sprite->yscale, 30);
            EXPECT_EQ(sprite->blend, c_black);
            EXPECT_EQ(sprite->alpha, 1);
            ++n;
        }
    }
    return n;
}

TEST(LoadingCover, HidesTheScreenUntilTheWarmUpEnds) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().ya[0] = 0;
    s.world().create_instance(k::Carga_Especial, 0, 0);
    for (int i = 0; i < 15; ++i) {
        s.step();
        EXPECT_EQ(cover_draws(s.draw_list()), 1) << "step " << i + 1;
    }
    s.g().ya[0] = 1;
    s.step();
    EXPECT_EQ(cover_draws(s.draw_list()), 0);
    EXPECT_EQ(s.first(k::Carga_Especial), nullptr);
}

TEST(LoadingCover, IsNeverDrawnWhenTheLevelAlreadyRuns) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    s.g().ya[0] = 1;
    s.world().create_instance(k::Carga_Especial, 0, 0);
    s.step();
    EXPECT_EQ(cover_draws(s.draw_list()), 0);
    EXPECT_EQ(s.first(k::Carga_Especial), nullptr);
}

}  // namespace
}  // namespace ritmo
