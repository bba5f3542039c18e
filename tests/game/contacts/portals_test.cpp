// The mode portals: gravity, play style, size and direction with their latches, and the
// vehicle portals that make a new body toward their height at every step of overlap.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/real.h"
#include "game/contacts/collision_parent.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/touch_zones.h"
#include "game/state/sprites/play.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;

// The cube standing still with every effect shown, and a glow whose replay shows.
struct StillCube {
    PlayRoom p;
    Instance* glow = nullptr;

    // Sets the conditions the tests count on: the runner is stopped so that the cube stays inside
    // a portal placed over it, and particles are on because a burst is made only then.
    explicit StillCube(int fps = 0) : p("", fps) {
        p.land();
        p.stop_runner();
        p.land();
        Globals& g = p.s.g();
        g.particulitas[0] = 1;
        g.dash[0] = 0;
        g.pobre[0] = 0;
        glow = p.s.first(k::O_RESPLANDOR_XD);
        // Made only when the room has no glow yet, since dim_glow and glowed both follow this one
        // instance.
        if (!glow) glow = p.s.world().create_instance(k::O_RESPLANDOR_XD, 0, 0);
    }
    // Looked up again at each call, because a portal can destroy the body and make another. It
    // dereferences without a check, so call it only while a cube exists.
    Instance& cube() { return *p.cube(); }
    // A portal over the body, its centre at the body's height.
    Instance& portal(int kind) { return *p.s.world().create_instance(kind, cube().x, cube().y); }
    // The glow's picture is set aside; a replay brings it back.
    void dim_glow() { glow->sprite_index = spr::S_VACIO; }
    // The glow is one lasting instance, so a replay shows in its sprite and not in a count. Call
    // dim_glow before the step under test, or an earlier replay would pass for a new one.
    bool glowed() const { return glow->sprite_index == spr::S_RESPLANDOR; }
    int count(int kind) { return p.s.world().count(kind); }
};

TEST(GravityPortals, TurnGravityNegateTheAngleAndEndARiseEvenWithTheSameSign) {
    struct Case {
        int kind;
        double before, after;
    };
    // The middle case goes from 1 to 1: gravity has nothing to change, yet the rise must still end
    // and the effects still show.
    for (const Case& c : {Case{k::OBJ_39_GRAVITY_REVERSED, 1, -1}, Case{k::OBJ_38_GRAVITY_NORMAL, 1, 1},
                          Case{k::OBJ_38_GRAVITY_NORMAL, -1, 1}}) {
        StillCube r;
        Globals& g = r.p.s.g();
        g.gravedad[0] = c.before;
        Instance& portal = r.portal(c.kind);
        // Puts the body in a rise by hand, so that the 0 read after the step can only come from
        // the portal.
        g.modo[0] = 1;
        r.dim_glow();
        const int bursts = r.count(k::O_DECO_ORBE_AMARILLA);
        r.p.s.step();
        EXPECT_DOUBLE_EQ(g.gravedad[0], c.after) << c.kind << " from " << c.before;
        EXPECT_DOUBLE_EQ(g.modo[0], 0);
        EXPECT_TRUE(r.glowed());
        EXPECT_EQ(r.count(k::O_DECO_ORBE_AMARILLA), bursts + 1);
        EXPECT_FALSE(element_armed(portal)) << "spent";
        // These five steps still touch the spent portal and must not restart its wait. The count
        // from the contact is 5 + 23 = 28 steps, still spent, then 2 more make 30 and it is armed.
        // A restart at the last touch would put that off to step 35.
        r.p.s.step(5);
        // Away from the body, so that once armed again nothing spends it at once.
        portal.y -= 400;
        r.p.s.step(23);
        EXPECT_FALSE(element_armed(portal));
        r.p.s.step(2);
        EXPECT_TRUE(element_armed(portal)) << "re-armed after 30 steps";
    }
}

TEST(GravityPortals, TheAngleIsNegatedOnce) {
    // An airborne ship keeps no angle of its own from step to step only through its tilt;
    // the UFO writes none, so the negation shows as it stands.
    PlayRoom p("", 60, false, 3000, 3000);
    Instance& ufo = p.still_body(k::O_PLAYER_03, 1500);
    p.s.step();
    // An angle other than 0, since a negated 0 could not be told from an untouched one.
    p.s.g().xang[0] = 30;
    p.s.world().create_instance(k::OBJ_38_GRAVITY_NORMAL, ufo.x, ufo.y);
    p.s.step(3);
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], -30);
}

TEST(PlayStylePortals, LayoutAlwaysBurstAndGlowOnlyOnAChange) {
    struct Case {
        int kind;
        double mode_before;
        bool shows;
    };
    // Mode 2 is free movement and 1 the auto-run. Each portal is met once from the other mode and
    // once from its own; only the first kind of meeting shows a burst and a glow, while the
    // layout, the angle and the latch are handled in both.
    const Case cases[] = {{k::OBJ_40_FREE_MOVE_MODE, 1, true}, {k::OBJ_40_FREE_MOVE_MODE, 2, false},
                          {k::OBJ_41_AUTO_RUN_MODE, 2, true}, {k::OBJ_41_AUTO_RUN_MODE, 1, false}};
    for (const Case& c : cases) {
        StillCube r;
        Globals& g = r.p.s.g();
        g.mododejuego = c.mode_before;
        g.xang[0] = 20;
        World& w = r.p.s.world();
        w.create_instance(k::O_A, 0, 0);
        w.create_instance(k::O_D, 0, 0);
        Instance& portal = r.portal(c.kind);
        r.dim_glow();
        const int bursts = r.count(k::O_DECO_ORBE_AMARILLA);
        r.p.s.step();
        const bool free = c.kind == k::OBJ_40_FREE_MOVE_MODE;
        EXPECT_DOUBLE_EQ(g.mododejuego, free ? 2 : 1) << c.kind;
        EXPECT_DOUBLE_EQ(g.android, free ? 1 : 0) << c.kind;
        EXPECT_DOUBLE_EQ(g.windows, free ? 0 : 1) << c.kind;
        EXPECT_DOUBLE_EQ(g.xang[0], 0) << c.kind;
        EXPECT_EQ(r.glowed(), c.shows) << c.kind << " from " << c.mode_before;
        EXPECT_EQ(r.count(k::O_DECO_ORBE_AMARILLA), bursts + (c.shows ? 1 : 0)) << c.kind;
        EXPECT_FALSE(element_armed(portal));
        if (!free) {
            // Checked from mode 2 and from mode 1, so the removal does not depend on the mode
            // having changed.
            EXPECT_FALSE(w.exists(k::O_A)) << "the auto-run portal removes the touch zones";
            EXPECT_FALSE(w.exists(k::O_D));
        }
    }
}

TEST(SizePortals, SetTheBodysSizeWithARay) {
    for (auto [kind, size] : {std::pair{k::OBJ_42_SIZE_025, 0.25}, {k::OBJ_43_SIZE_050, 0.5}, {k::OBJ_44_SIZE_075, 0.75}}) {
        StillCube r;
        const int rays = r.count(k::O_RAYITO_XD);
        Instance& portal = r.portal(kind);
        r.dim_glow();
        r.p.s.step();
        EXPECT_DOUBLE_EQ(static_cast<O_CONTROL_PLAYERS_ALV_XD&>(r.cube()).tamano, size);
        EXPECT_EQ(r.count(k::O_RAYITO_XD), rays + 1);
        EXPECT_TRUE(r.glowed());
        EXPECT_FALSE(element_armed(portal));
        // The body's own tamano holds the new size in the step of the contact; the global teni is
        // read only after this further step.
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.p.s.g().teni[0], size);
    }
}

TEST(DirectionPortals, SpentTheyStillRecomputeTheRunAndFlashAtEveryContact) {
    for (int fps : {60, 30}) {
        StillCube r(fps);
        Instance& portal = r.portal(k::OBJ_54_DIRECTION_LEFT);
        const int bursts = r.count(k::O_DECO_ORBE_AMARILLA);
        r.p.s.step();
        EXPECT_DOUBLE_EQ(r.p.s.g().dimension[0], 1);
        const int after_first = r.count(k::O_DECO_ORBE_AMARILLA);
        EXPECT_EQ(after_first, bursts + 1);
        // Turned back by hand: an armed portal would write 1 again, so a 0 that lasts through the
        // five contacts shows the latch at work.
        r.p.s.g().dimension[0] = 0;
        for (int n = 0; n < 5; ++n) {
            const int rays = r.count(k::O_RAYITO_XD);
            r.dim_glow();
            r.p.s.step();
            EXPECT_EQ(r.count(k::O_RAYITO_XD), rays + 1) << fps << ": a ray at every step of contact";
            EXPECT_TRUE(r.glowed()) << fps;
            // Timers run before collisions within a step, so the timer set to 1 at one contact
            // runs out in the next step and is then set to 1 again by the new contact.
            EXPECT_EQ(static_cast<int>(r.p.runner()->alarm[11]), 1) << fps << ": set again in the collisions";
        }
        EXPECT_DOUBLE_EQ(r.p.s.g().dimension[0], 0) << "spent: the direction waits";
        // Not an equality, because older bursts may have removed themselves by now; the count may
        // fall but must not grow.
        EXPECT_LE(r.count(k::O_DECO_ORBE_AMARILLA), after_first) << "and so does the burst";
        portal.y -= 400;
        // The wait counts from the first contact: 5 + 9 = 14 steps leave the portal spent, and the
        // 15th arms it.
        r.p.s.step(9);
        EXPECT_FALSE(element_armed(portal)) << fps;
        r.p.s.step();
        EXPECT_TRUE(element_armed(portal)) << fps << ": 15 steps at both rates";
    }
}

TEST(VehiclePortals, TheNewBodyComesTwentyFivePixelsTowardThePortalAtEveryStepOfOverlap) {
    StillCube r;
    World& w = r.p.s.world();
    const double y0 = r.cube().y;
    // The portal's centre 40 px above the cube.
    w.create_instance(k::OBJ_72_SHIP_PORTAL, r.cube().x, y0 - 40);
    // A size different from the ship's 0.5, so that one carried over from the cube would show.
    static_cast<O_CONTROL_PLAYERS_ALV_XD&>(r.cube()).tamano = 0.75;
    r.dim_glow();
    r.p.s.step();
    ASSERT_TRUE(w.exists(k::O_PLAYER_02));
    EXPECT_FALSE(w.exists(k::O_PLAYER_01));
    EXPECT_TRUE(r.glowed());
    const Instance* ship = w.first(k::O_PLAYER_02);
    EXPECT_DOUBLE_EQ(static_cast<const O_CONTROL_PLAYERS_ALV_XD&>(*ship).tamano, 0.5);
    // ystart keeps the height the body was made at, whatever it has moved since.
    const double made_at = ship->ystart;
    EXPECT_DOUBLE_EQ(made_at, y0 - 25);
    // Each step the new ship falls its first 0.4 px before the portal meets it again.
    std::vector<double> made{made_at};
    // With the portal at y0 - 40, the ship made at y0 - 25 falls to y0 - 24.6, is below the centre
    // and is remade at y0 - 49.6. From there it falls to y0 - 49.2, now above the centre, and is
    // remade at y0 - 24.2. The bodies thus swing about the portal's height without settling on it.
    for (int n = 0; n < 3; ++n) {
        const Instance* before = w.first(k::O_PLAYER_02);
        // The handle and the height are copied before the step, which destroys this ship; the
        // pointer must not be used afterwards.
        const Handle old = before->handle();
        const double met = before->y + 0.4;
        r.p.s.step();
        const Instance* now = w.first(k::O_PLAYER_02);
        ASSERT_TRUE(now);
        EXPECT_FALSE(w.get(old)) << "made again at every step of overlap";
        EXPECT_NEAR(now->ystart, met + (met > y0 - 40 ? -25 : 25), 1e-9) << n;
        EXPECT_DOUBLE_EQ(now->vspeed, 0) << "a new body starts without speed";
        EXPECT_DOUBLE_EQ(static_cast<const O_CONTROL_PLAYERS_ALV_XD&>(*now).tamano, 0.5);
        // Counted over the parent kind, so a leftover body of another vehicle would show as well.
        EXPECT_EQ(w.count(k::O_CONTROL_PLAYERS_ALV_XD), 1);
        made.push_back(now->ystart);
    }
    EXPECT_LT(made[1], y0 - 40) << "past the portal's height";
    EXPECT_GT(made[2], made[1]) << "and back down toward it";
}

TEST(VehiclePortals, ACubeThroughTheCubePortalIsMadeAgainAndASwingLeavesNormalGravity) {
    StillCube r;
    World& w = r.p.s.world();
    // The old and the new body are of the same kind, so only the handle can tell a fresh cube from
    // the one that was there.
    const Handle cube = r.p.cube()->handle();
    r.portal(k::OBJ_73_CUBE_PORTAL);
    r.p.s.step();
    EXPECT_FALSE(w.get(cube)) << "the parent's rule: a fresh cube";
    EXPECT_EQ(w.count(k::O_PLAYER_01), 1);

    PlayRoom p("", 60, false, 3000, 3000);
    p.s.g().gravedad[0] = -1;
    Instance& swing = p.still_body(k::O_PLAYER_06, 1500);
    p.s.step();
    // The swing alone leaves gravity reversed, so the 1 found after the portal comes from the
    // change of body.
    ASSERT_DOUBLE_EQ(p.s.g().gravedad[0], -1);
    p.s.world().create_instance(k::OBJ_72_SHIP_PORTAL, swing.x, swing.y);
    p.s.step();
    ASSERT_TRUE(p.s.world().exists(k::O_PLAYER_02));
    EXPECT_DOUBLE_EQ(p.s.g().gravedad[0], 1) << "the swing's end puts gravity back";
}

TEST(VehiclePortals, TheShipUfoAndBallBecomeACubeWhereTheyAre) {
    for (int body : {k::O_PLAYER_02, k::O_PLAYER_03, k::O_PLAYER_04}) {
        PlayRoom p;
        p.land();
        Instance& b = p.still_body(body, testing::standing_y - 10);
        // Standing on the floor, it stays at one height from step to step.
        p.s.step(30);
        World& w = p.s.world();
        Instance* glow = w.create_instance(k::O_RESPLANDOR_XD, 0, 0);
        glow->sprite_index = spr::S_VACIO;
        // The centre is 40 px higher, so the 25 px move of the other vehicle portals would show as
        // y - 25.
        Instance& portal = *w.create_instance(k::OBJ_73_CUBE_PORTAL, b.x, b.y - 40);
        // Copied now, because b refers to a body that the next step destroys.
        const double y = b.y;
        p.s.step();
        ASSERT_TRUE(p.cube()) << body;
        EXPECT_FALSE(w.exists(body)) << body;
        EXPECT_DOUBLE_EQ(p.cube()->ystart, y) << body << ": at its own position, no move toward the portal";
        EXPECT_EQ(glow->sprite_index, spr::S_VACIO) << body << ": no glow";
        // Here the portal's timer is set while its latch stays armed, so a running timer does not
        // by itself mean spent.
        EXPECT_TRUE(element_armed(portal));
        EXPECT_GT(static_cast<int>(portal.alarm[0]), 25) << body << ": its timer 0 set to 30 again";
    }
}

}  // namespace
}  // namespace ritmo
