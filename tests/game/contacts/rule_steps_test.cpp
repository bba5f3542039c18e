// The steps the contact rules share: the rate branch and the gravity sign, which act
// only at their exact values, the orbs' press test, and the effects started at an element.
#include <gtest/gtest.h>

#include "game/contacts/families.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/run_state.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

TEST(RuleSteps, BranchesTakeOnlyTheirExactValues) {
    PlayRoom p;
    Globals& g = p.s.g();
    struct Case { double fps; int rate; };
    // 59.5 shows that the rate is neither rounded nor taken as a range: it gives 0, the same
    // answer as 45.
    for (auto [fps, rate] : {Case{60, 60}, Case{30, 30}, Case{45, 0}, Case{59.5, 0}}) {
        g.sistemafps = fps;
        EXPECT_EQ(rule_rate(g), rate) << fps;
    }
    struct Sign { double gravedad; int sign; };
    // The value 2 gives 0 and not 1, so this is a test for exactly 1 or -1 and not a general sign
    // function.
    for (auto [gravedad, sign] : {Sign{1, 1}, Sign{-1, -1}, Sign{0, 0}, Sign{2, 0}}) {
        g.gravedad[0] = gravedad;
        EXPECT_EQ(gravity_sign(g), sign) << gravedad;
    }
}

TEST(RuleSteps, ThePressTestHearsEitherButtonInItsStepOnly) {
    for (int button : {0, 1}) {
        PlayRoom p;
        p.land();
        World& w = p.s.world();
        // The event is set for the step about to run. No release is scripted, so the button is
        // still down in the second step, where the test must hear nothing.
        p.s.backend().script().add(w.step_count() + 1, ScriptEvent{ScriptEvent::Type::press, 0, button, 300, 100, Key::none, {}});
        p.s.step();
        EXPECT_TRUE(jump_pressed(w)) << "button " << button + 1 << " in the step of its press";
        p.s.step();
        EXPECT_FALSE(jump_pressed(w)) << "held on, it is no longer a press";
    }
}

TEST(RuleSteps, EffectsStandAtTheElementAndTheBurstOnlyWithParticles) {
    PlayRoom p;
    World& w = p.s.world();
    p.s.g().dash[0] = 0;
    Instance& element = *w.create_instance(k::OBJ_38_GRAVITY_NORMAL, 300, 120);
    for (double particles : {1.0, 0.0}) {
        p.s.g().particulitas[0] = particles;
        // A difference is taken because no step runs between the passes, and the first pass's
        // burst is still there in the second.
        const int before = w.count(k::O_DECO_ORBE_AMARILLA);
        burst_at(w, element);
        EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA) - before, particles == 1 ? 1 : 0) << particles;
    }
    // Particles are still at 0 from the loop's last pass, so the ring does not depend on that
    // setting.
    ring_at(w, element);
    const Instance* ring = w.first(k::O_ONDA);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->x, 300);
    EXPECT_EQ(ring->y, 120);
}

}  // namespace
}  // namespace ritmo
