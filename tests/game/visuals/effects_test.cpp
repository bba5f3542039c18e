// The effects a level start makes and the settings that keep them away.
#include <gtest/gtest.h>

#include <functional>

#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/sprites/play.h"
#include "game/visuals/effects.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Steps until the instance is gone, or -1 when it is gone at once.
int life_of(int kind, const std::function<void(Globals&)>& set) {
    Scenario s;
    s.start("R_ENGINE_DEMO");
    set(s.g());
    // The settings must be in place before this creation, because an effect they forbid is
    // expected to be gone at once. A handle is kept instead of a pointer, since the instance may
    // be destroyed during the steps below.
    const Handle h = s.world().create_instance(kind, 100, 100)->handle();
    if (!s.world().get(h) || !s.world().get(h)->alive()) return -1;
    int steps = 0;
    // The cap ends the loop for an effect that never goes away; the 1000 it then returns matches
    // no expected life.
    while (s.world().get(h) && steps < 1000) {
        s.step();
        ++steps;
    }
    return steps;
}

// The lives follow from the numbers in the names: (1 - 0.1) / 0.05 gives 18 steps for the ring,
// and 12 / 1.5 gives 8 for the burst.
TEST(Effects, EachLastsItsTimeOrStaysAwayByTheSettings) {
    struct Case { const char* what; int kind; std::function<void(Globals&)> set; int life; };
    const Case cases[] = {
        {"a ring grows from 0.1 to 1 by 0.05", k::O_ONDA, [](Globals& g) { g.dash[0] = 0; }, 18},
        {"no rings with dash on", k::O_ONDA, [](Globals& g) { g.dash[0] = 1; }, -1},
        {"a burst runs its 12 frames at 1.5", k::O_DECO_ORBE_AMARILLA, [](Globals& g) { g.particulitas[0] = 1; }, 8},
        {"no burst with particles off", k::O_DECO_ORBE_AMARILLA, [](Globals& g) { g.particulitas[0] = 0; }, -1},
        {"no flash in low detail", k::O_RESPLANDOR_XD, [](Globals& g) { g.pobre[0] = 1; }, -1},
        {"a view particle of scale s lives 40 s steps", k::particula_view_xdd,
         [](Globals& g) { g.particulitas[0] = 1; }, 0},
        {"no view particles with particles off", k::particula_view_xdd2, [](Globals& g) { g.particulitas[0] = 0; }, -1},
    };
    for (const Case& c : cases) {
        const int life = life_of(c.kind, c.set);
        // A life of 0 marks a varying result, as a living instance counts at least one step. The
        // four values are 40 times the scales 1.5, 0.9, 0.8 and 0.7.
        if (c.life == 0) EXPECT_TRUE(life == 60 || life == 36 || life == 32 || life == 28) << c.what << ": " << life;
        else EXPECT_EQ(life, c.life) << c.what;
    }
}

TEST(Effects, AFlashShowsTheEmptyPictureOnceRunAndAReplayStartsItAgain) {
    struct Case { int fps; double speed; };
    // At 30 steps a second the picture must advance two frames a step to keep the pace it has at
    // 60.
    for (auto [fps, speed] : {Case{60, 1}, Case{30, 2}}) {
        Scenario s(1, fps);
        s.start("R_ENGINE_DEMO");
        Instance* flash = s.world().create_instance(k::O_RESPLANDOR_XD, 0, 0);
        s.step(20);
        EXPECT_EQ(flash->sprite_index, spr::S_VACIO);
        // Zeroing the speed first makes the last check prove that the replay sets it again.
        flash->image_speed = 0;
        replay_glow(s.world());
        EXPECT_EQ(flash->sprite_index, spr::S_RESPLANDOR);
        EXPECT_EQ(flash->image_index, 0);
        EXPECT_EQ(flash->image_speed, speed) << fps;
    }
}

}  // namespace
}  // namespace ritmo
