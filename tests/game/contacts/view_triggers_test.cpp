// The view triggers against every body there is, and what the runner, the camera and
// the collision parent's drawing begin make of them: the eased zoom, the spin, the
// mirror's frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/runner/object294.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "tests/game/body_rows.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::body_rows;
using testing::BodyRow;
using testing::PlayRoom;

// What each trigger sets, transcribed from the view triggers' table: the global and its
// value, and whether the trigger goes at its first contact (else it is spent 30 steps).
enum class Sets { zoom, librevuelo, libreview, flip, angle, rotacion };
// One expected outcome per trigger kind. `destroyed` decides which half of the first test's checks
// applies: the trigger gone at once, or still there, unarmed, with 30 on its alarm.
struct TriggerRow {
    int kind;
    Sets what;
    double value;
    bool destroyed;
    bool ray;   // a ray flash at the trigger
};
constexpr TriggerRow trigger_rows[] = {
    {k::OBJ_45_ZOOM_1, Sets::zoom, 1, true, false},
    {k::OBJ_51_ZOOM_2, Sets::zoom, 2, true, false},
    {k::OBJ_50_ZOOM_3, Sets::zoom, 3, true, false},
    {k::OBJ_52_ZOOM_4, Sets::zoom, 4, true, false},
    {k::OBJ_55_FREE_FLIGHT_ON, Sets::librevuelo, 1, true, false},
    {k::OBJ_56_FREE_FLIGHT_OFF, Sets::librevuelo, 0, true, false},
    {k::OBJ_57_FREE_VIEW_ON, Sets::libreview, 1, true, false},
    {k::OBJ_58_FREE_VIEW_OFF, Sets::libreview, 0, true, false},
    {k::OBJ_59_MIRROR_OFF, Sets::flip, 0, false, true},
    {k::OBJ_60_MIRROR_ON, Sets::flip, 1, false, false},
    {k::OBJ_61_VIEW_ANGLE_1, Sets::angle, 25, false, false},
    {k::OBJ_62_VIEW_ANGLE_2, Sets::angle, 90, false, false},
    {k::OBJ_63_VIEW_ANGLE_3, Sets::angle, 135, false, false},
    {k::OBJ_64_VIEW_ANGLE_4, Sets::angle, 180, false, false},
    {k::OBJ_65_VIEW_ANGLE_5, Sets::angle, 225, false, false},
    {k::OBJ_66_VIEW_ANGLE_6, Sets::angle, 270, false, false},
    {k::OBJ_67_VIEW_ANGLE_7, Sets::angle, 315, false, false},
    {k::OBJ_68_VIEW_ANGLE_8, Sets::angle, 360, false, false},
    {k::OBJ_69_VIEW_SPIN_DEC, Sets::rotacion, -1, false, false},
    {k::OBJ_70_VIEW_SPIN_INC, Sets::rotacion, 1, false, false},
    {k::OBJ_71_VIEW_SPIN_STOP, Sets::rotacion, 0, false, false},
};

// A value no trigger sets, so that each row shows its own write.
void unset(Globals& g) {
    // The table's zooms run from 1 to 4, its angles from 25 to 360 and its other values from -1 to
    // 1, so 7 and 5 match no row. A new row that sets one of these numbers needs another filler
    // here, or it would pass without the trigger acting.
    g.zoom[0] = 7;
    g.librevuelo[0] = 5;
    g.libreview[0] = 5;
    g.flip = 5;
    g.angle = 7;
    g.rotacion[0] = 5;
}

// The switch names each enumerator and has no default, so a compiler that warns about unhandled
// enumerators points here when `Sets` grows. The return after it only gives the remaining path a
// value.
double read(const Globals& g, Sets what) {
    switch (what) {
    case Sets::zoom: return g.zoom[0];
    case Sets::librevuelo: return g.librevuelo[0];
    case Sets::libreview: return g.libreview[0];
    case Sets::flip: return g.flip;
    case Sets::angle: return g.angle;
    case Sets::rotacion: return g.rotacion[0];
    }
    return 0;
}

// A stopped level with the body standing on the floor, a glow in the room.
struct Standing {
    PlayRoom p;
    explicit Standing(int fps = 0) : p("instance O_RESPLANDOR_XD 0 0\n", fps) {
        p.land();
        p.stop_runner();
        p.s.g().dash[0] = 0;
        p.s.g().particulitas[0] = 1;
    }
    // A 50 px cell placed by its corner has its middle 25 px further along each axis, so a body at
    // (100, 300) gets its trigger at (75, 275), centred on it and met in the next step.
    Instance* put_on(const Instance& body, int kind) {
        return p.s.world().create_instance(kind, body.x - 25, body.y - 25);
    }
};

TEST(ViewTriggers, EveryTriggerSetsItsValueWhateverTheBody) {
    for (const BodyRow& body_row : body_rows) {
        for (const TriggerRow& t : trigger_rows) {
            for (int fps : {60, 30}) {
                Standing st(fps);
                World& w = st.p.s.world();
                VehicleBody* body = swap_in(st.p, body_row);
                // Leaves only the loop over the rates: the next trigger row builds a new level,
                // finds the same body missing and skips again.
                if (!body) break;
                const std::string what = std::string(body_row.name) + " " + std::to_string(t.kind) + " at " +
                                         std::to_string(fps);
                Globals& g = st.p.s.g();
                // Done after the body is in and just before the trigger is made, so that a single
                // step lies between the filler values and the checks.
                unset(g);
                const int rays = w.count(k::O_RAYITO_XD);
                Instance* trigger = st.put_on(*body, t.kind);
                // The handle outlives the trigger. A destroyed one is then looked up as null
                // below, where the raw pointer could no longer be used.
                const Handle h = trigger->handle();
                st.p.s.step();
                // The angle triggers also stop a spin.
                if (t.what == Sets::angle) {
                    // `unset` left 5 here, so a 0 shows that this step wrote it.
                    EXPECT_DOUBLE_EQ(g.rotacion[0], 0) << what;
                }
                EXPECT_DOUBLE_EQ(read(g, t.what), t.value) << what;
                EXPECT_EQ(w.count(k::O_RAYITO_XD) - rays, t.ray ? 1 : 0) << what;
                Instance* after = w.get(h);
                if (t.destroyed) {
                    EXPECT_FALSE(after) << what << ": gone at its first contact";
                    // The remaining checks need a trigger that is still there.
                    continue;
                }
                ASSERT_TRUE(after) << what;
                EXPECT_FALSE(element_armed(*after)) << what;
                EXPECT_EQ(after->alarm[0], 30) << what << ": spent 30 steps at both rates";
                EXPECT_EQ(w.count(body_row.kind), 1) << what << ": the body stays";
            }
        }
    }
}

// The mirror's draw-begin rule runs for every body, whether it draws anything or not.
TEST(ViewTriggers, TheMirrorTurnsForEveryBody) {
    for (const BodyRow& row : body_rows) {
        Standing st;
        if (!swap_in(st.p, row)) continue;
        st.p.s.g().flip = 1;
        st.p.s.step(3);
        // Three frames at 0.06 each bring the scale from 1 to 0.82, and the view's projection has
        // to carry the same number as the global.
        EXPECT_NEAR(st.p.s.g().xxx, 1 - 3 * 0.06, 1e-9) << row.name;
        EXPECT_NEAR(st.p.s.world().room().view.projection_xscale, 1 - 3 * 0.06, 1e-9) << row.name;
    }
}

TEST(ViewTriggers, MirrorOnThenOffAfterTenFramesTurnsBackFromFourTenths) {
    for (int fps : {60, 30}) {
        Standing st(fps);
        World& w = st.p.s.world();
        Globals& g = st.p.s.g();
        Instance* on = st.put_on(*st.p.cube(), k::OBJ_60_MIRROR_ON);
        st.p.s.step();
        // With this trigger gone, only mirror 59 is left to write `flip` for the rest of the test.
        on->destroy();
        EXPECT_NEAR(g.xxx, 0.94, 1e-9) << fps << ": the same step's drawing already turns";
        st.p.s.step(9);
        EXPECT_NEAR(g.xxx, 0.4, 1e-9) << fps;
        st.put_on(*st.p.cube(), k::OBJ_59_MIRROR_OFF);
        st.p.s.step();
        EXPECT_NEAR(g.xxx, 0.46, 1e-9) << fps;
        st.p.s.step(9);
        EXPECT_NEAR(g.xxx, 1, 1e-9) << fps;
        st.p.s.step(3);
        EXPECT_NEAR(g.xxx, 1, 1e-9) << fps << ": and there it stays";
        EXPECT_NEAR(w.room().view.projection_xscale, 1, 1e-9) << fps;
    }
}

TEST(ViewTriggers, WithNoBodyFramesAreUnmirroredAndTheScaleStandsStill) {
    Standing st;
    Globals& g = st.p.s.g();
    g.flip = 1;
    st.p.s.step(5);
    // Five frames give 1 - 5 * 0.06 = 0.7. Being well away from 1, it lets the checks below tell
    // the global that stands still from the projection that returns to 1.
    ASSERT_NEAR(g.xxx, 0.7, 1e-9);
    st.p.cube()->destroy();
    st.p.s.step();
    EXPECT_NEAR(g.xxx, 0.7, 1e-9) << "no body, no turn";
    EXPECT_DOUBLE_EQ(st.p.s.world().room().view.projection_xscale, 1) << "drawn unmirrored";
}

// Resting in mirror 60 for 100 steps: it acts at the first step and after 30, 60 and 90.
TEST(ViewTriggers, ALatchedTriggerActsOnceEveryThirtyStepsOfContact) {
    for (int fps : {60, 30}) {
        Standing st(fps);
        Globals& g = st.p.s.g();
        Instance* glow = st.p.s.first(k::O_RESPLANDOR_XD);
        ASSERT_TRUE(glow);
        st.put_on(*st.p.cube(), k::OBJ_60_MIRROR_ON);
        std::vector<int> acted;
        for (int n = 0; n < 100; ++n) {
            // Cleared before each step, so a 1 afterwards was written in that very step. Without
            // this, the first contact would count as acting in each later step too.
            g.flip = 0;
            st.p.s.step();
            if (real_eq(g.flip, 1)) acted.push_back(n);
        }
        // The contact at step 0 sets the alarm to 30; steps 1 to 30 count it down, and in step 30
        // the trigger is armed again in time for that step's contact. The count is in steps, so
        // the list is the same at both rates.
        EXPECT_EQ(acted, (std::vector<int>{0, 30, 60, 90})) << fps;
    }
}

TEST(ViewTriggers, ZoomFourThenTwoTurnsTheEaseWhereItStands) {
    for (int fps : {60, 30}) {
        Standing st(fps);
        World& w = st.p.s.world();
        auto& runner = dynamic_cast<object294&>(*st.p.runner());
        st.put_on(*st.p.cube(), k::OBJ_52_ZOOM_4);
        st.p.s.step(5);
        // Five steps give only four moves, 1 + 4 * 0.02: the first step is spent on meeting the
        // trigger.
        EXPECT_NEAR(runner.zoom_factor, 1.08, 1e-9) << fps << ": 0.02 a step at both rates";
        EXPECT_FALSE(w.exists(k::OBJ_52_ZOOM_4)) << fps;
        st.put_on(*st.p.cube(), k::OBJ_51_ZOOM_2);
        st.p.s.step(5);
        // Five moves this time, 1.08 + 5 * 0.02, because the ease was already running when zoom 2
        // was met. One more move reaches 1.2, and the other four of the last five steps must leave
        // it there.
        EXPECT_NEAR(runner.zoom_factor, 1.18, 1e-9) << fps;
        st.p.s.step(5);
        EXPECT_NEAR(runner.zoom_factor, 1.2, 1e-9) << fps << ": it lands on 1.2 and stays";
        EXPECT_NEAR(st.p.s.g().zoomalv, 1.2, 1e-9) << fps;
    }
}

TEST(ViewTriggers, SpinUpForFourSecondsThenAngleFourStandsAtOneEighty) {
    Standing st(60);
    World& w = st.p.s.world();
    Globals& g = st.p.s.g();
    Instance* spin = st.put_on(*st.p.cube(), k::OBJ_70_VIEW_SPIN_INC);
    st.p.s.step();
    // Left in place it would act every 30 steps, and step 240 is the one in which the angle
    // trigger is met, so it could set the spin going again.
    spin->destroy();
    const double start = w.room().view.angle;
    st.p.s.step(239);
    // 15 degrees a second at 60 steps is 0.25 a step, so 239 steps turn the view by 59.75. The
    // tolerance of 0.5 allows for two steps.
    EXPECT_NEAR(w.room().view.angle - start, 60, 0.5 + 1e-9) << "15 degrees a second";
    st.put_on(*st.p.cube(), k::OBJ_64_VIEW_ANGLE_4);
    st.p.s.step(2);
    EXPECT_DOUBLE_EQ(w.room().view.angle, 180);
    EXPECT_DOUBLE_EQ(g.rotacion[0], 0);
    // A spin still running at 0.25 a step would have moved the view by 5 degrees here.
    st.p.s.step(20);
    EXPECT_DOUBLE_EQ(w.room().view.angle, 180) << "the spin stopped";
}

}  // namespace
}  // namespace ritmo
