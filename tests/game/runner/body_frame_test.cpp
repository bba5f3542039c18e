// What the cube takes from the frame every body shares: its creation and destruction
// with the icon, the hand-over to a teleport, the practice checkpoint; and the collision
// parent's other events, the Z key and the screen mirror.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/runner/o_player_01.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// For a moment two cubes exist at one spot. The old one's destruction must not take away the icon
// that now belongs to the new one.
TEST(BodyFrame, ANewCubeReplacesEveryIconWithItsOwnAndStartsAtHalfSize) {
    PlayRoom p;
    p.land();
    World& w = p.s.world();
    w.create_instance(k::O_NAVE_PRIMARIO, 0, 0);
    // A turned angle left by the earlier body, so the 0 checked below must come from the new
    // cube's creation.
    p.s.g().xang[0] = 90;
    // The cast reaches tamano, which a plain Instance does not offer; a body of another type would
    // throw here.
    auto& cube = dynamic_cast<O_PLAYER_01&>(*w.create_instance(k::O_PLAYER_01, p.cube()->x, p.cube()->y));
    EXPECT_FALSE(w.exists(k::O_NAVE_PRIMARIO));
    EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 1);
    EXPECT_DOUBLE_EQ(cube.tamano, 0.5);
    EXPECT_DOUBLE_EQ(cube.image_xscale, 0.45) << "the creation ladder";
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0);
    // The old cube goes, as at a portal: the new cube is in play, so the icon it made
    // stays, and the vehicle is drawn in the same step.
    w.first(k::O_PLAYER_01)->destroy();
    EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 1);
    p.s.step();
    EXPECT_EQ(w.count(k::O_CUBE_PRIMARIO), 1);
    EXPECT_DOUBLE_EQ(cube.image_xscale, 0.5) << "the running ladder from its end of step";
}

// Runs once for each entry, A and B, which differ in the carrier they make and in the telep slot
// they fill.
TEST(BodyFrame, ATeleportEntryHandsTheCubeToItsCarrier) {
    for (bool to_b : {false, true}) {
        PlayRoom p;
        p.land();
        p.stop_runner();
        p.s.g().particulitas[0] = 1;
        const Instance* c = p.cube();
        const double x = c->x, y = c->y;
        World& w = p.s.world();
        // Placed around the standing cube, so they overlap and the very next step is the meeting.
        w.create_instance(to_b ? k::OBJ_48_TELEPORT_B : k::OBJ_46_TELEPORT_A, x - 10, y - 25);
        // Counted after the entry is made and before the step, so only a burst from the hand-over
        // itself can add one.
        const int bursts = w.count(k::O_DECO_ORBE_AMARILLA);
        p.s.step();
        EXPECT_FALSE(p.cube()) << to_b;
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << "no death";
        const Instance* carrier = w.first(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM);
        ASSERT_TRUE(carrier) << to_b;
        EXPECT_NEAR(carrier->x, x, 10);
        EXPECT_DOUBLE_EQ(p.s.g().telep[to_b ? 1 : 0], 1) << "the cube's vehicle number";
        EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA), bursts + 1) << "a burst at the armed entry";
        EXPECT_TRUE(w.exists(to_b ? k::OBJ_48_TELEPORT_B : k::OBJ_46_TELEPORT_A)) << "the entry stays";
    }
}

TEST(BodyFrame, PracticeCheckpointsFromTimerTenAndTheZKey) {
    PlayRoom p;
    p.land();
    World& w = p.s.world();
    // Set to 1 so that the timer runs out within the next step.
    p.cube()->alarm[10] = 1;
    p.s.step();
    EXPECT_EQ(w.count(k::O_BANDERITA_XD), 1);
    EXPECT_TRUE(w.has_state("practica"));
    EXPECT_DOUBLE_EQ(w.first(k::O_BANDERITA_XD)->image_xscale, 0.5);

    // A second room with its own world: the first already has a saved "practica" state, which
    // would hide whether the key saved one.
    PlayRoom q;
    q.land();
    // Queues one Z event for the coming step and runs that step, so a press and its release take
    // two steps.
    auto z = [&](ScriptEvent::Type t) {
        q.s.backend().script().add(q.s.world().step_count() + 1, ScriptEvent{t, 0, 0, 0, 0, Key::z, {}});
        q.s.step();
    };
    z(ScriptEvent::Type::key_press);
    z(ScriptEvent::Type::key_release);
    EXPECT_FALSE(q.s.world().has_state("practica")) << "outside practice the Z key does nothing";
    q.s.g().practixd[0] = 1;
    z(ScriptEvent::Type::key_press);
    z(ScriptEvent::Type::key_release);
    EXPECT_TRUE(q.s.world().has_state("practica"));
    EXPECT_EQ(q.s.world().count(k::O_BANDERITA_XD), 1);
}

// From 1, sixteen frames of 0.06 give 0.04 and the seventeenth gives -0.02. After 33 frames the
// value is -0.98, still above -1, so one more turn is made and it rests at -1.04.
TEST(BodyFrame, TheScreenMirrorTurnsBySixHundredthsADrawnFrame) {
    PlayRoom p;
    p.land();
    p.s.g().flip = 1;
    p.s.step(17);
    EXPECT_LT(p.s.g().xxx, 0) << "past the vertical line between the 16th and 17th frame";
    p.s.step(17);
    EXPECT_NEAR(p.s.g().xxx, -1.04, 1e-9) << "the first value not above -1";
    EXPECT_NEAR(p.s.world().room().view.projection_xscale, -1.04, 1e-9);
    p.s.step(3);
    EXPECT_NEAR(p.s.g().xxx, -1.04, 1e-9) << "and there it stays";
    p.s.g().flip = 0;
    // The way back is as long: 34 times 0.06 is 2.04, which takes -1.04 to exactly 1.
    p.s.step(34);
    EXPECT_NEAR(p.s.g().xxx, 1, 1e-9);
}

}  // namespace
}  // namespace ritmo
