// The camera pair: the target's look-ahead and height, the camera's chase, and the view
// that follows the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "game/contacts/camera.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/demo.h"
#include "game/state/kinds/runner.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using testing::Scenario;

// R_DEV_RUN as after its warm-up, running at speed factor `factor`.
struct Level {
    Scenario s;
    explicit Level(int fps = 0, double factor = 1) : s(1, fps) {
        s.g().ya[0] = 1;
        s.start("R_DEV_RUN");
        s.g().velocidad[0] = factor;
        s.step(2);   // the runner's first speed recompute
    }
    O_VIEW_1& target() { return *dynamic_cast<O_VIEW_1*>(s.first(k::O_VIEW_1)); }
    Instance& camera() { return *s.first(k::O_CAMERA_NEW); }
    Instance& runner() { return *s.first(k::object294); }
    Instance& cube() { return *s.first(k::O_PLAYER_01); }
};

TEST(Camera, TurningLeftTakesTheLookAheadFrom150ToMinus150InThirtySteps) {
    Level r;
    EXPECT_EQ(r.target().dimesiones, 150);
    r.s.g().dimension[0] = 1;
    for (int n = 1; n <= 30; ++n) {
        r.s.step();
        EXPECT_DOUBLE_EQ(r.target().dimesiones, 150 - 10 * n) << "step " << n;
        EXPECT_EQ(r.camera().x, r.target().x) << "auto-run copies the target's x";
    }
    r.s.step(5);
    EXPECT_DOUBLE_EQ(r.target().dimesiones, -150) << "and stays there";
}

TEST(Camera, FreeMovementRunningRightDropsTheLookAheadAtOnceAndAutoRunClimbsBack) {
    Level r;
    r.s.g().mododejuego = 2;
    r.s.step();
    EXPECT_EQ(r.target().dimesiones, 0);
    r.s.g().mododejuego = 1;
    r.s.step(3);
    EXPECT_EQ(r.target().dimesiones, 30);
}

TEST(Camera, AFarGapIsClosedAtAFlatPaceThenByAShareOfWhatRemains) {
    struct Case { int fps; double flat, share; int flat_steps; };
    for (auto [fps, flat, share, flat_steps] : {Case{60, 10, 0.1, 52}, Case{30, 30, 0.2, 18}}) {
        Level r(fps, /*factor=*/0);   // the runner stands still: the gap is vertical only
        ASSERT_EQ(r.runner().hspeed.get(), 0);
        // 1,000 px between the two areas, each a strip 1 px high.
        r.cube().y = r.camera().y + 1001;
        int flat_seen = 0;
        double gap = 1000;
        for (int n = 0; n < 400 && gap > 0.01; ++n) {
            const double y0 = r.camera().y;
            r.s.step();   // the target takes the cube's height, then the camera measures
            gap = r.target().y - y0 - 1;
            const double moved = r.camera().y - y0;
            if (gap > 480) {
                EXPECT_NEAR(moved, flat, 1e-9) << fps << " at gap " << gap;
                ++flat_seen;
            } else {
                EXPECT_NEAR(moved, gap * share, 1e-9) << fps << " at gap " << gap;
            }
        }
        EXPECT_EQ(flat_seen, flat_steps) << fps;
        EXPECT_NEAR(r.camera().y, r.target().y - 1, 0.05) << "at rest within a pixel of the target";
        EXPECT_NEAR(r.s.world().distance_to_object(r.camera(), k::O_VIEW_1), r.target().y - r.camera().y - 1, 1e-9);
    }
}

TEST(Camera, HoldingTheViewFreezesXUntilFollowingResumes) {
    Level r;
    r.s.g().libreview[0] = 0;
    r.s.step();
    const double frozen = r.target().x;
    const double runner_x = r.runner().x;
    r.s.step(20);
    EXPECT_EQ(r.target().x, frozen);
    EXPECT_EQ(r.camera().x, frozen);
    EXPECT_GT(r.runner().x, runner_x + 150);
    r.s.g().libreview[0] = 1;
    r.s.step();
    EXPECT_EQ(r.target().x, r.runner().xprevious + 150) << "back in one step";
    EXPECT_EQ(r.camera().x, r.target().x);
}

TEST(Camera, TheTargetKeepsTheGroundBodysHeightUnlessFreeFlightIsOn) {
    Level r;
    const double ground = r.target().y;
    // A ship flies up; with no cube and no robot the target keeps its height.
    r.s.world().destroy(r.cube());
    Instance* ship = r.s.world().create_instance(k::O_PLAYER_02, r.runner().x, ground - 200);
    r.s.step();
    EXPECT_EQ(r.target().y, ground);
    r.s.g().librevuelo[0] = 1;
    r.s.step();
    // The target took the ship's height in its step, before the ship's motion moved it.
    EXPECT_EQ(r.target().y, ship->yprevious) << "free flight follows any body";
}

TEST(Camera, TheViewFollowsTheCameraCentredWithinTheRoom) {
    Level r;
    const View& v = r.s.world().room().view;
    EXPECT_EQ(v.follow_kind, k::O_CAMERA_NEW);
    r.s.step(100);
    EXPECT_DOUBLE_EQ(v.x, r.camera().x - v.width / 2);
    EXPECT_DOUBLE_EQ(v.y, r.s.world().room().height - v.height) << "held at the room's bottom edge";
}

TEST(Camera, ABodysOwnRequestCountsOnlyWhileNoCameraExists) {
    Level r;
    ask_view_to_follow(r.s.world(), k::O_PLAYER_01);
    EXPECT_EQ(r.s.world().room().view.follow_kind, k::O_CAMERA_NEW);

    Scenario plain;
    plain.start("R_ENGINE_DEMO");
    ask_view_to_follow(plain.world(), k::DEMO_BALL);
    EXPECT_EQ(plain.world().room().view.follow_kind, k::DEMO_BALL);
}

}  // namespace
}  // namespace ritmo
