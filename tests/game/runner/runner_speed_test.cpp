// The runner's horizontal speed: the table timer 11 reads, the walk of free movement and
// the push-back from floor pieces.
#include <gtest/gtest.h>

#include "game/runner/o_player_01.h"
#include "game/runner/object294.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

TEST(RunnerSpeed, EveryFactorBothWaysAtBothRates) {
    struct Row { double factor, at_60, at_30; };
    const Row table[] = {{0, 0, 0},       {0.25, 5, 10}, {0.5, 7.5, 15}, {1, 10, 20},
                         {2, 12.5, 25},   {3, 15, 30},   {4, 17.5, 35},  {5, 20, 40}};
    for (const Row& r : table) {
        EXPECT_EQ(runner_speed(r.factor, 0, 60), r.at_60) << r.factor;
        EXPECT_EQ(runner_speed(r.factor, 1, 60), -r.at_60) << r.factor;
        EXPECT_EQ(runner_speed(r.factor, 0, 30), r.at_30) << r.factor;
        EXPECT_EQ(runner_speed(r.factor, 1, 30), -r.at_30) << r.factor;
    }
    EXPECT_FALSE(runner_speed(0.3, 0, 60)) << "a factor off the table";
    EXPECT_FALSE(runner_speed(6, 0, 30));
    EXPECT_FALSE(runner_speed(1, 2, 60)) << "a direction other than 0 and 1";
    EXPECT_FALSE(runner_speed(1, 0, 45)) << "a rate other than 60 and 30";
}

// R_DEV_RUN as after its warm-up, speed already set once.
struct Level {
    Scenario s;
    explicit Level(int fps = 0) : s(1, fps) {
        s.g().ya[0] = 1;
        s.start("R_DEV_RUN");
        s.step(2);
    }
    Instance& runner() { return *s.first(k::object294); }
    double speed() { return runner().hspeed.get(); }
    void recompute() {
        runner().alarm[11] = 1;
        s.step();
    }
    void hold(Key key) { s.backend().script().add(s.world().step_count() + 1, ScriptEvent{ScriptEvent::Type::key_press, 0, 0, 0, 0, key, {}}); }
    void let_go(Key key) { s.backend().script().add(s.world().step_count() + 1, ScriptEvent{ScriptEvent::Type::key_release, 0, 0, 0, 0, key, {}}); }
};

TEST(RunnerSpeed, TimerElevenTakesTheFactorDirectionAndRateAndNothingElseChangesIt) {
    struct Case { int fps; double factor, direction, expect; };
    for (auto [fps, factor, direction, expect] :
         {Case{60, 3, 1, -15}, Case{30, 3, 1, -30}, Case{60, 0.25, 0, 5}, Case{30, 5, 0, 40}}) {
        Level r(fps);
        r.s.g().velocidad[0] = factor;
        r.s.g().dimension[0] = direction;
        r.s.step(3);
        EXPECT_EQ(r.speed(), fps == 60 ? 10 : 20) << "no recompute asked for yet";
        r.recompute();
        EXPECT_EQ(r.speed(), expect) << fps << " " << factor << " " << direction;
    }
    Level r;
    r.s.g().velocidad[0] = 0.3;
    r.recompute();
    EXPECT_EQ(r.speed(), 10) << "a factor off the table leaves the speed";
    r.s.g().editortest = 0;
    r.s.g().velocidad[0] = 5;
    r.recompute();
    EXPECT_EQ(r.speed(), 0) << "while editing every recompute stops the runner";
}

// Free movement with walking tier 3, a body standing at the runner.
struct Walk : Level {
    Walk() {
        s.g().mododejuego = 2;
        s.g().valocidad[1] = 3;
    }
    // A floor piece whose near side is `gap` px beyond the runner's shape (60 px wide
    // about the body's x) on the given side.
    void floor_piece(int side, double gap) {
        const Instance& body = *s.first(k::O_PLAYER_01);
        const double near = body.x + side * (30 + gap);
        s.world().create_instance(k::O_PISO_01, side > 0 ? near : near - 50, body.y - 25);
    }
};

TEST(RunnerSpeed, WalkingTakesItsDirectionFromTheHeldKeys) {
    struct Case { bool a, d; double speed, dimension; };
    for (auto [a, d, speed, dimension] :
         {Case{false, true, 10, 0}, Case{true, false, -10, 1}, Case{true, true, -10, 1}, Case{false, false, 0, 0}}) {
        Walk w;
        if (a) w.hold(Key::a);
        if (d) w.hold(Key::d);
        w.s.step(2);   // the begin step walks and asks for a recompute, which the next step makes
        EXPECT_EQ(w.speed(), speed) << a << d;
        EXPECT_EQ(w.s.g().dimension[0], dimension) << a << d;
    }
    Walk w;
    w.hold(Key::d);
    w.s.step(3);
    w.let_go(Key::d);
    w.s.step(2);
    EXPECT_EQ(w.speed(), 0) << "letting go stops the runner at the next step";
}

TEST(RunnerSpeed, AFloorPieceJustAheadStopsTheWalk) {
    struct Case { int side; Key key; double gap, speed; };
    for (auto [side, key, gap, speed] :
         {Case{1, Key::d, 7, 0}, Case{1, Key::d, 9, 10}, Case{-1, Key::a, 7, 0}, Case{-1, Key::a, 9, -10}}) {
        Walk w;
        w.s.first(k::O_PLAYER_01)->x = w.runner().x;
        w.floor_piece(side, gap);
        w.hold(key);
        w.s.step(2);
        EXPECT_EQ(w.speed(), speed) << side << " " << gap;
        EXPECT_EQ(w.s.g().velocidad[0], speed == 0 ? 0 : 1);
    }
}

TEST(RunnerSpeed, AFallingCubeIsPushedBackFromAFloorPieceOncePerHeldInput) {
    struct Case { double vspeed; bool key, pointer; double back; };
    for (auto [vspeed, key, pointer, back] : {Case{2, true, false, 10}, Case{2, true, true, 20},
                                              Case{2, false, true, 10}, Case{0.5, true, true, 0}}) {
        Level r;
        r.s.g().teni[0] = 1;   // the runner's shape takes the body's size in auto-run
        r.s.g().velocidad[0] = 0;
        r.recompute();
        auto& cube = dynamic_cast<O_PLAYER_01&>(*r.s.first(k::O_PLAYER_01));
        cube.tamano = 1;   // which the cube publishes as g.teni[0] every step
        r.s.g().teni[0] = 1;
        cube.y = r.runner().y;
        cube.vspeed = vspeed;
        // Behind the floor piece, which the cube's own probe ahead would die on before
        // the held inputs are heard; its step brings it back to the runner.
        cube.x = r.runner().x - 100;
        // A floor piece 5 px into the runner's right side: still 3 px into the probe after
        // one push back, so a second held input pushes again.
        r.s.world().create_instance(k::O_PISO_01, r.runner().x + 25, r.runner().y - 25);
        if (key) r.hold(Key::d);
        if (pointer) {
            r.s.backend().script().add(r.s.world().step_count() + 1,
                                       ScriptEvent{ScriptEvent::Type::press, 0, 0, 100, 100, Key::none, {}});
        }
        const double x0 = r.runner().x;
        r.s.step();
        EXPECT_EQ(x0 - r.runner().x, back) << vspeed << key << pointer;
    }
}

TEST(RunnerSpeed, ASolidBlockPutsTheRunnerBackAndItsRuleRuns) {
    Level r;
    r.s.g().teni[0] = 1;
    r.s.world().create_instance(k::OBJ_0_SOLID, r.runner().x + 35, r.runner().y - 25);
    r.s.step();
    EXPECT_EQ(r.runner().x, r.runner().xprevious) << "put back before its rule ran";
    EXPECT_EQ(r.runner().alarm[11], 1) << "auto-run asks for a recompute at every step of contact";

    // Free movement: D walks the runner into the block, whose rule takes the factor back to 0.
    Walk w;
    w.s.g().teni[0] = 1;
    w.s.world().create_instance(k::OBJ_0_SOLID, w.runner().x + 35, w.runner().y - 25);
    w.hold(Key::d);
    w.s.step();
    EXPECT_EQ(w.speed(), 10) << "the walk set the speed";
    EXPECT_EQ(w.s.g().velocidad[0], 0) << "and the contact stopped the walk";
}

}  // namespace
}  // namespace ritmo
