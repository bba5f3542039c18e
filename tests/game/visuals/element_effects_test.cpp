// What the orbs, pads and speed changers bring into play: the ring takes the colour of
// the orb under it, the flame points by the speed, direction, mode and gravity and goes
// out in normal motion, and the emitters' particle fades faster at 30.
#include <gtest/gtest.h>

#include <optional>

#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/visuals/element_effects.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

TEST(ElementEffects, ARingOverAnOrbTakesItsColourAndOver111KeepsItsOwn) {
    struct Case { int orb; std::uint32_t bgr; };
    for (auto [orb, bgr] : {Case{k::OBJ_99_ORB_JUMP, 65535}, {k::OBJ_100_ORB_JUMP_LOW, 16711935},
                            {k::OBJ_101_ORB_JUMP_HIGH, 4235519}, {k::OBJ_102_ORB_FLIP, 16776960},
                            {k::OBJ_103_ORB_FLIP_PUSH, 65280}, {k::OBJ_104_ORB_PUSH_DOWN, 0},
                            {k::OBJ_105_ORB_RISE, 32768}, {k::OBJ_106_ORB_DASH, 255},
                            {k::OBJ_107_ORB_JUMP_LEFT, 65535}, {k::OBJ_108_ORB_JUMP_RIGHT, 65535},
                            {k::OBJ_109_ORB_FLIP_LEFT, 16711935}, {k::OBJ_110_ORB_FLIP_RIGHT, 16711935},
                            {k::OBJ_111_ORB_JUMP_TOP, 0xFFFFFF}, {k::OBJ_112_ORB_FLIP_JUMP, 32768}}) {
        Scenario s;
        s.start("R_ENGINE_DEMO");
        s.g().dash[0] = 0;
        s.world().create_instance(orb, 300, 200);
        // The ring at the orb's position, as the rules make it.
        Instance& ring = *s.world().create_instance(k::O_ONDA, 300, 200);
        EXPECT_DOUBLE_EQ(ring.image_speed, 2);
        s.step();
        EXPECT_EQ(ring.image_blend, bgr) << "orb " << orb;
    }
}

TEST(ElementEffects, TheFlamePointsByTheSpeedTheDirectionTheModeAndTheGravity) {
    struct Case { double velocidad, dimension, modo, gravedad; std::optional<double> heading; };
    for (auto c : {Case{0, 0, 1, 1, 90}, Case{0, 1, 2, -1, -90}, Case{1, 0, 1, 1, 45}, Case{1, 0, 1, -1, -45},
                   Case{1, 0, 2, 1, 0}, Case{3, 1, 1, 1, -225}, Case{3, 1, 1, -1, 225}, Case{3, 1, 2, -1, 180},
                   Case{1, 2, 1, 1, std::nullopt}, Case{0, 0, 1, 0, std::nullopt}})
        EXPECT_EQ(flame_heading(c.velocidad, c.dimension, c.modo, c.gravedad), c.heading)
            << c.velocidad << " " << c.dimension << " " << c.modo << " " << c.gravedad;
}

TEST(ElementEffects, TheFlameBurnsAtTheRunnersXUntilNormalMotionAtSpeed) {
    Scenario s;
    s.start("R_DEV_RUN");
    s.step(30);
    Globals& g = s.g();
    g.particulitas[0] = 0;
    EXPECT_FALSE(s.world().create_instance(k::O_FLAMITA_XD, 0, 0)->alive()) << "particles off: gone at once";
    g.particulitas[0] = 1;
    g.modo[0] = 1;
    const Handle flame = s.world().create_instance(k::O_FLAMITA_XD, 0, 0)->handle();
    s.step();
    ASSERT_TRUE(s.world().get(flame));
    EXPECT_DOUBLE_EQ(s.world().get(flame)->x, s.first(k::object294)->xprevious) << "as the runner stood before it moved";
    EXPECT_DOUBLE_EQ(s.world().get(flame)->image_angle, 45);
    g.modo[0] = 0;
    s.step();
    EXPECT_FALSE(s.world().get(flame)) << "normal motion at a speed other than 0";
}

TEST(ElementEffects, TheEmittersParticleFadesFasterAt30) {
    struct Case { int fps; int life; };
    for (auto [fps, life] : {Case{60, 32}, Case{30, 10}}) {
        Scenario s(1, fps);
        s.start("R_ENGINE_DEMO");
        const Handle h = s.world().create_instance(k::O_PARTICULA_ACTS, 100, 100)->handle();
        int steps = 0;
        while (s.world().get(h) && steps < 100) {
            s.step();
            ++steps;
        }
        // 0.03 a step to below 0.05; 0.1 a step to below 0.1, which 0.1 itself is not.
        EXPECT_EQ(steps, life) << fps;
    }
}

}  // namespace
}  // namespace ritmo
