// The speed changers over time and together: a body resting in one acts once every 30
// steps at both rates and keeps the runner's timer 11 going while spent; two in one step
// leave the values of the one handled last; the fastest tier running left; the stop in
// free movement; and what the detail and particle settings change.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/contacts/element_support.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::place_on_body;

// The cube standing still, the runner stopped under it.
void stand_still(PlayRoom& p) {
    p.land();
    p.stop_runner();
    p.land();
}

TEST(SpeedChangers, ABodyRestingInOneActsOnceEveryThirtyStepsAtBothRates) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        stand_still(p);
        // The stop keeps the runner where it is, so the cube stays in the changer.
        Instance& e = place_on_body(p.s.world(), k::OBJ_81_SPEED_STOP, *p.cube());
        // It re-arms in the timer phase and acts again in the same step's collisions: a
        // step in which it acted ends with its whole wait ahead.
        std::vector<int> acted;
        for (int n = 0; n < 75; ++n) {
            p.s.step();
            ASSERT_TRUE(p.cube());
            EXPECT_FALSE(element_armed(e)) << fps << ": at step " << n;
            if (e.alarm[0] == 30) acted.push_back(n);
            EXPECT_EQ(p.runner()->alarm[11], 1) << fps << ": timer 11 at step " << n << ", armed or spent";
        }
        EXPECT_EQ(acted, (std::vector<int>{0, 30, 60})) << fps;
    }
}

TEST(SpeedChangers, OfTwoInOneStepTheOneHandledLastStands) {
    PlayRoom p;
    stand_still(p);
    World& w = p.s.world();
    // Made in the other order: the tiers' rules run from the slowest up, whatever the order
    // of the elements.
    Instance& fast = place_on_body(w, k::OBJ_88_SPEED_7, *p.cube());
    Instance& slow = place_on_body(w, k::OBJ_82_SPEED_1, *p.cube());
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().velocidad[0], 5);
    EXPECT_DOUBLE_EQ(p.s.g().valocidad[1], 7);
    EXPECT_FALSE(element_armed(fast));
    EXPECT_FALSE(element_armed(slow)) << "both acted";
}

TEST(SpeedChangers, TheFastestTierRunningLeftMovesTheRunnerLeftFromTheNextStep) {
    for (auto [fps, px] : {std::pair{60, -20.0}, {30, -40.0}}) {
        PlayRoom p("", fps);
        p.land();
        p.s.g().dimension[0] = 1;
        p.runner()->alarm[11] = 1;
        p.s.step();
        ASSERT_DOUBLE_EQ(p.runner()->hspeed, px / 2) << fps << ": tier 3 running left";
        place_on_body(p.s.world(), k::OBJ_88_SPEED_7, *p.cube());
        p.s.step();
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, px / 2) << fps << ": the step of the contact";
        const double x = p.runner()->x;
        p.s.step();
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, px) << fps;
        EXPECT_DOUBLE_EQ(p.runner()->x, x + px) << fps;
    }
}

TEST(SpeedChangers, TheStopInFreeMovementLastsUntilTheNextWalkingStep) {
    PlayRoom p;
    stand_still(p);
    Globals& g = p.s.g();
    g.mododejuego = 2;
    p.s.script(std::to_string(p.s.world().step_count() + 1) + " key_press d\n");
    p.s.step(2);
    ASSERT_DOUBLE_EQ(g.velocidad[0], 1) << "walking at tier 3";
    place_on_body(p.s.world(), k::OBJ_81_SPEED_STOP, *p.cube());
    p.s.step();
    EXPECT_DOUBLE_EQ(g.velocidad[0], 0);
    EXPECT_DOUBLE_EQ(g.valocidad[1], 3) << "the walking tier kept";
    EXPECT_EQ(p.runner()->alarm[11], 1);
    p.s.world().destroy_all(k::OBJ_81_SPEED_STOP);
    p.s.step();
    EXPECT_DOUBLE_EQ(g.velocidad[0], 1) << "the walk took it back from the held key";
    EXPECT_DOUBLE_EQ(p.runner()->hspeed, 10);
}

TEST(SpeedChangers, TheSettingsDecideTheClearingAndTheFlash) {
    // The tiers clear with particles on; the stop clears only in low detail, whatever
    // the particles; the flash is made at every armed tier (it removes itself when the
    // settings hide it) and at the stop only in low detail.
    struct Case {
        int kind;
        double pobre, particulitas;
        bool clears, glow;
    };
    for (auto c : {Case{k::OBJ_84_SPEED_3, 0, 1, true, true}, Case{k::OBJ_84_SPEED_3, 0, 0, false, true},
                   Case{k::OBJ_81_SPEED_STOP, 0, 1, false, false}, Case{k::OBJ_81_SPEED_STOP, 1, 0, true, true},
                   Case{k::OBJ_81_SPEED_STOP, 1, 1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " low detail " + std::to_string(c.pobre) + " particles " +
                     std::to_string(c.particulitas));
        PlayRoom p;
        stand_still(p);
        World& w = p.s.world();
        Globals& g = p.s.g();
        g.dash[0] = 0;
        // The glow is made before the settings change: in low detail none would stay.
        Instance& glow = *w.create_instance(k::O_RESPLANDOR_XD, 0, 0);
        glow.sprite_index = spr::S_VACIO;
        // Each made under the setting it stands under: the tinted square removes itself
        // while particles are on, the others while they are off.
        for (int kind : testing::decorative_particles) {
            g.particulitas[0] = kind == k::o_cuadrado_blanco_xddd ? 0 : 1;
            w.create_instance(kind, 0, 0);
        }
        for (int kind : testing::decorative_particles) ASSERT_GE(w.count(kind), 1) << "particle kind " << kind;
        g.pobre[0] = c.pobre;
        g.particulitas[0] = c.particulitas;
        place_on_body(w, c.kind, *p.cube());
        p.s.step();
        for (int kind : testing::decorative_particles)
            EXPECT_EQ(w.count(kind) == 0, c.clears) << "particle kind " << kind;
        EXPECT_EQ(glow.sprite_index == spr::S_RESPLANDOR, c.glow);
    }
}

}  // namespace
}  // namespace ritmo
