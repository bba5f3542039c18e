// The voider: through a thin floor and back, dying inside a thick one, nothing in the
// air, the wall probe of its landing, its trail squares by the detail setting, a size
// that leaves its shape alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/contacts/collision_parent.h"
#include "game/runner/p_voider_normal.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/vehicle_icons.h"
#include "tests/game/runner/later_bodies.h"

namespace ritmo {
namespace {

using testing::standing_body;
using testing::stands;
using testing::VoiderRoom;

// The floor pieces' top and underside: each stands 1 px above where it was placed.
constexpr double floor_top = 399, thin_underside = 449;
// With these figures a voider on top of the floor has its centre at 399 - 25 = 374, and one
// hanging from the underside has it at 449 + 25 = 474.
constexpr double half_height = 25;   // the voider's shape at size 0.5

// One held step turns gravity and moves the body through the floor in that same step. From about
// 374 it comes to about 374 + 105 - 1.4 = 477.6, just below its resting place of 474, and the
// pull, now upward, closes the gap. The second tap does the same in reverse.
TEST(Voider, ThroughAThinFloorAndBack) {
    for (int fps : {60, 30}) {
        VoiderRoom p(1, fps);
        Instance& voider = standing_body(p, k::P_VOIDER_NORMAL, 300);
        World& w = p.s.world();
        // Contact moves end within a pixel of the floor.
        EXPECT_NEAR(voider.y, floor_top - half_height, 1) << fps;
        // The start is read from the body and not worked out from the floor, because the landing
        // is exact only to a pixel while the jump below is checked to 1e-9.
        const double y0 = voider.y;
        p.hold_for(1);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], -1) << fps;
        EXPECT_NEAR(voider.y, y0 + voider_pass - 1.4, 1e-9)
            << fps << ": 105 px through, then the first of the pull toward the underside";
        ASSERT_TRUE(p.s.step_until([&] { return stands(w, voider); }, 100)) << fps;
        EXPECT_NEAR(voider.y, thin_underside + half_height, 1) << fps << ": on the floor's underside";
        const Instance* icon = w.first(k::O_VOIDER_PRIMARIO);
        ASSERT_TRUE(icon) << fps;
        EXPECT_EQ(w.count(k::O_VOIDER_PRIMARIO), 1) << fps;
        EXPECT_DOUBLE_EQ(icon->y, voider.y) << fps;
        EXPECT_DOUBLE_EQ(icon->x, p.runner()->x) << fps;
        EXPECT_DOUBLE_EQ(icon->image_yscale, -0.5) << fps << ": upside down under the floor";
        EXPECT_DOUBLE_EQ(icon->image_xscale, 0.5) << fps;
        EXPECT_DOUBLE_EQ(icon->image_angle, 0) << fps;
        EXPECT_TRUE(icon->visible) << fps;
        p.s.step(3);
        p.hold_for(1);
        p.s.step();
        EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1) << fps << ": back through";
        ASSERT_TRUE(p.s.step_until([&] { return stands(w, voider); }, 100)) << fps;
        EXPECT_NEAR(voider.y, floor_top - half_height, 1) << fps << ": on top again";
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << fps;
    }
}

// The returned reference is dropped because the body is destroyed here, so the later checks ask
// the world by kind.
TEST(Voider, ATapThatLeavesItInsideAThickFloorKillsIt) {
    VoiderRoom p(2);
    standing_body(p, k::P_VOIDER_NORMAL, 300);
    World& w = p.s.world();
    p.hold_for(1);
    ASSERT_TRUE(p.s.step_until([&] { return w.exists(k::O_MUERTE_01); }, 5)) << "its landing finds the same floor ahead";
    EXPECT_FALSE(w.exists(k::P_VOIDER_NORMAL));
    EXPECT_EQ(w.count(k::O_VOIDER_PRIMARIO), 0) << "its destruction took its icon";
    p.s.step(2);
    // The death also stops the runner, so the level no longer moves on.
    EXPECT_DOUBLE_EQ(p.runner()->hspeed, 0);
}

// At 200 the body is far above the floor at 399. The pull is added to the speed before the move,
// so one step gives y + v + 1.4; a pass through would have shown as a jump of 105 px.
TEST(Voider, ATapInTheAirDoesNothing) {
    VoiderRoom p;
    p.land();
    Instance& voider = p.still_body(k::P_VOIDER_NORMAL, 200);
    p.s.step(2);
    const double y = voider.y, v = voider.vspeed;
    p.press_next_step();
    p.s.step();
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1);
    EXPECT_NEAR(voider.y, y + v + 1.4, 1e-9) << "only the pull moved it";
}

// The gaps of 9 and 11 stand on either side of the 10 px reach. Play mode 2 dies like mode 1,
// unlike the wave, whose probes work in auto-run only.
TEST(Voider, ItsLandingsWallProbeInEitherPlayMode) {
    struct Case { double gap, play_mode; bool dies; const char* what; };
    for (const Case& c : {Case{9, 1, true, "auto-run"}, Case{9, 2, true, "free movement"}, Case{11, 1, false, "beyond 10 px"}}) {
        VoiderRoom p;
        Instance& voider = standing_body(p, k::P_VOIDER_NORMAL, 300);
        p.s.g().mododejuego = c.play_mode;
        // The + 1 makes up for the pixel a floor piece rises by itself. With the centre at 374 it
        // is placed at 350 and stands at 349, level with the voider's top, so it is a wall and not
        // a step underfoot.
        p.s.world().create_instance(k::O_PISO_01, voider.x + half_height + c.gap, voider.y - half_height + 1);
        p.s.step(3);
        EXPECT_EQ(p.s.world().exists(k::O_MUERTE_01), c.dies) << c.what;
    }
}

// White squares depend on pobre alone and are left out only at 1. Tinted squares are seen with
// particles off, even at that low detail. Neither kind may pile up beyond 6.
TEST(Voider, TrailSquaresByTheDetailSetting) {
    struct Case { double pobre, particles; bool white, tinted; const char* what; };
    const Case cases[] = {
        {0, 1, true, false, "full detail: white ones (the tinted ones go while particles are on)"},
        {2, 1, true, false, "detail 2: white ones too"},
        {1, 1, false, false, "low detail: no white ones"},
        {1, 0, false, true, "low detail, particles off: the tinted ones still come"},
    };
    for (const Case& c : cases) {
        VoiderRoom p;
        p.land();
        p.still_body(k::P_VOIDER_NORMAL, 200);
        World& w = p.s.world();
        p.s.g().pobre[0] = c.pobre;
        p.s.g().particulitas[0] = c.particles;
        // Squares left from before the settings changed are removed, so the counts after 8 steps
        // belong to this case alone.
        w.destroy_all(k::o_cuadrado_blanco_2);
        w.destroy_all(k::o_cuadrado_blanco_xddd);
        p.s.step(8);
        EXPECT_EQ(w.count(k::o_cuadrado_blanco_2) > 0, c.white) << c.what;
        EXPECT_EQ(w.count(k::o_cuadrado_blanco_xddd) > 0, c.tinted) << c.what;
        EXPECT_LE(w.count(k::o_cuadrado_blanco_2), 6) << c.what;
        EXPECT_LE(w.count(k::o_cuadrado_blanco_xddd), 6) << c.what;
    }
}

// The size lives in tamano and is published in teni, while the body's own scale stays at 0.5. Only
// the icon is drawn at 0.75, so the contact shape is the same at each size.
TEST(Voider, ASizePortalChangesItsSizeAndNotItsShape) {
    VoiderRoom p;
    Instance& voider = standing_body(p, k::P_VOIDER_NORMAL, 300);
    EXPECT_DOUBLE_EQ(voider.image_xscale, 0.5) << "the running ladder, once";
    p.s.world().create_instance(k::OBJ_44_SIZE_075, voider.x, voider.y);
    p.s.step(2);
    EXPECT_DOUBLE_EQ(static_cast<O_CONTROL_PLAYERS_ALV_XD&>(voider).tamano, 0.75);
    EXPECT_DOUBLE_EQ(p.s.g().teni[0], 0.75);
    EXPECT_DOUBLE_EQ(voider.image_xscale, 0.5);
    EXPECT_DOUBLE_EQ(voider.image_yscale, 0.5);
    EXPECT_DOUBLE_EQ(p.s.first(k::O_VOIDER_PRIMARIO)->image_xscale, 0.75) << "its icon shows the size";
}

}  // namespace
}  // namespace ritmo
