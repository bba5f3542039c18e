// The runner's per-step services: the eased zoom, the culling around the view, the
// caps, the theme colour value, the companions and the branches for editing, sound and
// practice.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/runner/object294.h"
#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/element_objects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/touch_zones.h"
#include "game/state/sounds.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// Each test builds its own fresh level, already in play and with the first recompute done, so the
// changes it makes to the globals cannot leak into another test.
struct Level {
    Scenario s;
    explicit Level(int fps = 0) : s(1, fps) {
        // Must be set before start: with 0 the entry goes through its silent warm-up and restarts
        // the room, which would replace the runner under the test.
        s.g().ya[0] = 1;
        s.start("R_DEV_RUN");
        // The playing entry sets timer 11 to 2, so two steps let it fire and give the runner its
        // speed.
        s.step(2);
    }
    // Precondition: the room holds an object294, because the cast result is dereferenced directly.
    object294& runner() { return *dynamic_cast<object294*>(s.first(k::object294)); }
    const View& view() { return s.world().room().view; }
};

TEST(RunnerServices, AZoomTriggerEasesTheViewByTwoHundredthsAStep) {
    Level r;
    r.s.g().zoom[0] = 4;
    // Thirty steps of 0.02 add 0.6 to the factor. The view still shows the factor of step 29,
    // 1.58, so one more step is needed before its width reads 889 * 1.6 = 1422.4.
    r.s.step(30);
    EXPECT_NEAR(r.runner().zoom_factor, 1.6, 1e-9) << "1 to 1.6 in 30 steps";
    EXPECT_NEAR(r.view().width, 889 * 1.58, 1e-6) << "the view follows one step late";
    r.s.step();
    EXPECT_NEAR(r.view().width, 1422.4, 1e-6);
    EXPECT_NEAR(r.view().height, 800, 1e-6);
    EXPECT_NEAR(r.s.g().zoomalv, 1.6, 1e-9);

    r.s.g().zoom[0] = 3;
    // After 44 steps the factor is 1.6 - 0.88 = 0.72, still above the target. Step 45 reaches 0.7,
    // and step 46 shows that it does not overshoot while the view catches up.
    r.s.step(44);
    EXPECT_GT(r.runner().zoom_factor, 0.7 + 0.01);
    r.s.step(2);
    EXPECT_NEAR(r.runner().zoom_factor, 0.7, 1e-9) << "1.6 to 0.7 in 45 steps, and there it stays";
    EXPECT_NEAR(r.view().width, 622.3, 1e-6);
    EXPECT_NEAR(r.view().height, 350, 1e-6);

    r.s.g().zoom[0] = 0;
    r.s.step(3);
    EXPECT_NEAR(r.runner().zoom_factor, 0.7, 1e-9) << "no target: the factor stays";
}

TEST(RunnerServices, CullingKeepsAWideningBandAroundTheViewAwake) {
    Level r;
    Room& room = r.s.world().room();
    room.width = 20000;
    room.height = 1000;
    room.view.x = 5000;   // as the last drawing left it
    room.view.y = 0;
    struct Case { double x, y; bool awake; const char* what; };
    // At zoom 1 the view is 889 by 500, so its right edge is at 5889 and the band ends at 10889:
    // 10879 stays awake and 10899 sleeps. The two rows at x 6000 differ only in y, 450 against
    // 560, either side of the lower edge at 500.
    const Case cases[] = {
        {5889 + 4990, 100, true, "less than 5000 px beyond the view's right edge"},
        {5889 + 5010, 100, false, "more than 5000 px beyond it"},
        {4990, 100, false, "just left of the view"},
        {6000, 450, true, "in the view"},
        {6000, 560, false, "below the view, in the band right of it"},
        {7000, -250, true, "above the room: outside both sleeping areas"},
    };
    // The pointers are kept so that the check can ask each instance directly, asleep or awake.
    std::vector<Instance*> made;
    // A kind with no code and no picture: it stands for its point.
    for (const Case& c : cases) made.push_back(r.s.world().create_instance(k::O_VELOCIDAD, c.x, c.y));
    r.s.step();
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->active(), cases[i].awake) << cases[i].what;
    EXPECT_TRUE(r.runner().active());
}

TEST(RunnerServices, CoinCountersAreCutToFiftyBeforeTheStep) {
    Level r;
    r.s.g().monedasxd = 60;
    // 51 is the first whole value over the cap; 49 below shows that a count under it is left
    // alone.
    r.s.g().monedasdo = 51;
    r.s.step();
    EXPECT_EQ(r.s.g().monedasxd, 50);
    EXPECT_EQ(r.s.g().monedasdo, 50);
    r.s.g().monedasxd = 49;
    r.s.step();
    EXPECT_EQ(r.s.g().monedasxd, 49);
}

TEST(RunnerServices, TheThemeColourValueFollowsTheIndexAndIndexZeroKeepsIt) {
    Level r;
    struct Case { double index, value; };
    // The order matters: index 0 comes right after 12 and must still read 12's value, so it has to
    // follow an index that sets one.
    for (auto [index, value] : {Case{3, 255}, Case{4, 16711680}, Case{12, 16664941}, Case{0, 16664941},
                                Case{13, 128}, Case{14, 16776960}, Case{15, 16776960}}) {
        r.s.g().color[0] = index;
        r.s.step();
        EXPECT_EQ(r.s.g().colorrealxd, value) << "index " << index;
    }
}

TEST(RunnerServices, PlayKeepsItsCompanionsAndHidesThePointer) {
    Level r;
    for (int kind : {k::O_PAUSE, k::O_CONTROL, k::O_BARRA_UNI, k::O_CREA_PARTICULA, k::O_VIEW_1,
                     k::particula_view_xdd, k::particula_view_xdd2}) {
        EXPECT_TRUE(r.s.world().exists(kind)) << r.s.world().kinds().name_of(kind);
        r.s.world().destroy_all(kind);
    }
    r.s.step();
    // Counting, rather than asking whether one exists, also catches a companion made twice.
    for (int kind : {k::O_PAUSE, k::O_CONTROL, k::O_BARRA_UNI, k::O_CREA_PARTICULA, k::O_VIEW_1,
                     k::particula_view_xdd, k::particula_view_xdd2})
        EXPECT_EQ(r.s.world().count(kind), 1) << "made again: " << r.s.world().kinds().name_of(kind);
    EXPECT_FALSE(r.s.world().exists(k::O_CONTROLANDROID)) << "the 30 steps per second zone";
    EXPECT_FALSE(r.s.world().exists(k::O_A)) << "A and D zones on Android only";
    EXPECT_FALSE(r.s.world().cursor_visible);
}

TEST(RunnerServices, AtThirtyARecomputeKeepsTwoOfEachViewParticle) {
    struct Case { int fps; int each; };
    for (auto [fps, each] : {Case{60, 1}, Case{30, 2}}) {
        Level r(fps);
        r.s.step();
        // Timer 11 already fired during the set-up, so this second recompute shows that the
        // particles stay at one or two of each instead of piling up.
        r.runner().alarm[11] = 1;
        r.s.step();
        EXPECT_EQ(r.s.world().count(k::particula_view_xdd), each) << fps;
        EXPECT_EQ(r.s.world().count(k::particula_view_xdd2), each) << fps;
        EXPECT_TRUE(r.s.world().exists(k::O_CONTROLANDROID) == (fps == 30)) << fps;
    }
    // With particles on, a single step makes the destroyed pair again, as the companions test
    // shows; here three steps must leave them gone.
    Level off;
    off.s.g().particulitas[0] = 0;
    off.s.world().destroy_all(k::particula_view_xdd);
    off.s.world().destroy_all(k::particula_view_xdd2);
    off.s.step(3);
    EXPECT_FALSE(off.s.world().exists(k::particula_view_xdd)) << "with particles off none stays";
}

TEST(RunnerServices, EditingHoldsTheRunnerStillAndShowsEverything) {
    Level r;
    r.s.step(5);
    ASSERT_GT(r.runner().hspeed.get(), 0);
    r.s.g().editortest = 0;
    r.s.step();
    EXPECT_EQ(r.runner().hspeed.get(), 0);
    // Editing sets the zoom outright: one eased step from 1 would give only 1.02. The view takes
    // the new size in the same step too, without the usual lag.
    EXPECT_EQ(r.runner().zoom_factor, 1.6);
    EXPECT_NEAR(r.view().width, 1422.4, 1e-9);
    EXPECT_EQ(r.view().height, 800);
    EXPECT_EQ(r.s.g().zoomalv, 1.6);
    EXPECT_TRUE(r.s.world().cursor_visible);
    for (int kind : {k::O_CONTROL, k::O_BARRA_UNI, k::O_CREA_PARTICULA})
        EXPECT_FALSE(r.s.world().exists(kind)) << r.s.world().kinds().name_of(kind);
    EXPECT_EQ(r.s.world().count(all_kinds), r.s.world().count_including_inactive(all_kinds)) << "every instance awake";
}

TEST(RunnerServices, TheViewTurnsHalfADegreeEveryTwoSteps) {
    Level r;
    r.s.g().rotacion[0] = 1;
    // Twenty steps hold ten turns of half a degree, which makes 5.
    r.s.step(20);
    EXPECT_DOUBLE_EQ(r.s.g().angle, 5);
    EXPECT_DOUBLE_EQ(r.view().angle, 5);
    r.s.g().rotacion[0] = 0;
    // With the turning off, the view still takes whatever angle the global holds.
    r.s.g().angle = 90;
    r.s.step(2);
    EXPECT_DOUBLE_EQ(r.view().angle, 90);
}

TEST(RunnerServices, SoundOffSilencesEveryStepAndPracticeKeepsItsLoop) {
    Level r;
    r.s.world().audio().play(snd::MDN_ROCKIN, 0, false);
    r.s.g().sonido[0] = 1;
    r.s.step();
    EXPECT_TRUE(r.s.world().audio().voices().empty());

    Level p;
    p.s.g().practixd[0] = 1;
    p.s.world().audio().play(snd::Menu_SC, 0, true);
    p.s.world().audio().play(snd::Elegy, 0, true);
    p.s.step();
    ASSERT_TRUE(p.s.world().audio().is_playing(snd::PRACTICE));
    EXPECT_FALSE(p.s.world().audio().is_playing(snd::Menu_SC)) << "on the stop list";
    EXPECT_TRUE(p.s.world().audio().is_playing(snd::Elegy)) << "an adventure loop is not";
    // The newest voice is PRACTICE, started in the step above. A restart would give it another id,
    // so an equal id ten steps later proves that the same voice is still playing.
    const int voice = p.s.world().audio().voices().back().id;
    p.s.step(10);
    EXPECT_EQ(p.s.world().audio().voices().back().id, voice) << "PRACTICE is never started again";
}

}  // namespace
}  // namespace ritmo
