/*
 * Checks how an EffectList ages, drops and draws its effects. step() adds one to each age and
 * removes an effect that reaches its life, and draw() issues a world command per effect, with the
 * age turned into a fraction of that life.
 */
#include "engine/draw/effects.h"

#include <gtest/gtest.h>

namespace ritmo {
namespace {

TEST(DrawEffects, EachEffectExpiresAfterItsLife) {
    struct Case { DrawEffect::Kind kind; int life; };
    for (auto [kind, life] : {Case{DrawEffect::ring, 20}, {DrawEffect::firework, 30}}) {
        EffectList effects;
        effects.create(kind, 10, 10, 1, c_yellow, true);
        // Stops one step short to pin the exact limit: a ring survives 19 steps and goes on the
        // 20th.
        for (int i = 0; i < life - 1; ++i) effects.step();
        EXPECT_EQ(effects.size(), 1u) << life;
        effects.step();
        EXPECT_EQ(effects.size(), 0u) << life;
    }
}

TEST(DrawEffects, DrawsAboveOrBelowEverythingInTheWorld) {
    EffectList effects;
    effects.create(DrawEffect::ring, 1, 2, 0, c_red, true);
    effects.create(DrawEffect::firework, 3, 4, 2, c_blue, false);
    DrawList list;
    // A layer and depth unlike the expected ones show that draw() ignores the list's current
    // setting.
    list.set_layer(Layer::screen);
    list.set_depth(12);
    effects.draw(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.commands()[0].layer, Layer::world);
    EXPECT_EQ(list.commands()[0].depth, -100000);
    EXPECT_EQ(list.commands()[1].depth, 100000);
    const auto& ring = std::get<DrawEffect>(list.commands()[0].what);
    EXPECT_EQ(ring.kind, DrawEffect::ring);
    EXPECT_EQ(ring.colour, c_red);
    EXPECT_EQ(ring.age, 0);
    // Below comes first in render order: it is further back.
    EXPECT_EQ(std::get<DrawEffect>(list.sorted()[0]->what).kind, DrawEffect::firework);
}

TEST(DrawEffects, AgeRisesTowardsOneAndSizeStaysInRange) {
    EffectList effects;
    effects.create(DrawEffect::ring, 0, 0, 7, c_white, true);
    effects.create(DrawEffect::ring, 0, 0, -2, c_white, true);
    // Sizes are clamped to 0 through 2.
    EXPECT_EQ(effects.effects()[0].size, 2);
    EXPECT_EQ(effects.effects()[1].size, 0);
    for (int i = 0; i < 10; ++i) effects.step();
    DrawList list;
    effects.draw(list);
    // Ten steps of a ring's 20 give 10 / 20.
    EXPECT_DOUBLE_EQ(std::get<DrawEffect>(list.commands()[0].what).age, 0.5);

    // Copies are independent: stepping one leaves the other's ages alone.
    EffectList copy = effects;
    copy.step();
    EXPECT_EQ(copy.effects()[0].age, 11);
    EXPECT_EQ(effects.effects()[0].age, 10);
}

}  // namespace
}  // namespace ritmo
