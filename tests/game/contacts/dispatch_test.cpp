// Contact dispatch through the collision parent: a body's own rule replaces the parent's,
// a sub-kind meets its parent's rule, and every overlapped instance meets its rule once;
// and the element latch that the rules spend.
#include <gtest/gtest.h>

#include "engine/base/real.h"
#include "game/contacts/o_act.h"
#include "game/state/assets.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/sprites/play.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::PlayRoom;
using testing::standing_y;

// The cube standing still, the runner stopped under it.
void stand_still(PlayRoom& p) {
    p.land();
    p.stop_runner();
    p.land();
}

TEST(Dispatch, TheCubesOwnLandingReplacesTheParents) {
    // Dropping onto a block below -316: the cube's own snap takes it to 0, the parent's
    // block rule (which a body without its own meets) only takes a turn off.
    PlayRoom p;
    stand_still(p);
    p.cube()->y -= 3;
    p.s.g().xang[0] = -320;
    ASSERT_TRUE(p.s.step_until([&] { return real_eq(p.cube()->vspeed, 0) && p.cube()->y > standing_y - 1; }, 5));
    EXPECT_DOUBLE_EQ(p.s.g().xang[0], 0);

    PlayRoom q;
    stand_still(q);
    const double x = q.cube()->x;
    q.cube()->destroy();
    // The UFO lands by the parent's rule and writes no angle of its own after its creation.
    Instance& b = *q.s.world().create_instance(k::O_PLAYER_03, x, standing_y - 20);
    b.vspeed = 5;
    q.s.g().xang[0] = -330;
    ASSERT_TRUE(q.s.step_until([&] { return real_eq(b.vspeed, 0); }, 10));
    EXPECT_DOUBLE_EQ(q.s.g().xang[0], -690);
    EXPECT_DOUBLE_EQ(q.s.g().modo[1], 1) << "landed";
    EXPECT_NEAR(b.y, testing::floor_top - 22.5, 1) << "the UFO's shape is 0.45 of the bodies' 100 px";
}

TEST(Dispatch, SubKindsMeetTheirParentsRule) {
    // A floor of blocks of number 2 holds the cube as blocks do.
    std::string floor;
    for (int x = 0; x < 3000; x += 50) floor += "instance OBJ_2_BLOCK " + std::to_string(x) + " 400\n";
    PlayRoom p(floor, 0, false);
    p.land();
    EXPECT_NEAR(p.cube()->y, standing_y, 1);
    EXPECT_DOUBLE_EQ(p.s.g().modo[1], 1);

    // A hazard of number 29 kills through 25's rule.
    PlayRoom q;
    stand_still(q);
    const Instance* c = q.cube();
    q.s.world().create_instance(k::OBJ_29_HAZARD, c->x - 25, c->y);
    q.s.step();
    EXPECT_FALSE(q.cube());
    EXPECT_TRUE(q.s.world().exists(k::O_MUERTE_01));
}

TEST(Dispatch, EveryOverlappedInstanceMeetsItsRuleOnce) {
    PlayRoom p;
    stand_still(p);
    const Instance* c = p.cube();
    for (int i = 0; i < 2; ++i) p.s.world().create_instance(k::OBJ_300_LEVEL_END, c->x - 10, c->y - 50);
    p.s.step();
    EXPECT_EQ(p.s.world().count(k::O_GG), 2) << "one completion object from each level end";
    EXPECT_EQ(p.s.world().count(k::OBJ_300_LEVEL_END), 0);
    EXPECT_TRUE(p.cube()) << "the body plays on";
    p.s.step(5);
    EXPECT_EQ(p.s.world().count(k::O_GG), 2) << "and meets no level end again";
}

TEST(Latch, AnElementIsArmedAtCreationAndOnceAgainAfterItsPeriod) {
    for (int period : {30, 15}) {
        PlayRoom p;
        Instance& e = *p.s.world().create_instance(k::OBJ_38_GRAVITY_NORMAL, 300, 100);
        EXPECT_TRUE(element_armed(e));
        EXPECT_DOUBLE_EQ(e.image_speed, 0.7);
        spend_latch(e, period);
        EXPECT_FALSE(element_armed(e));
        p.s.step(period - 1);
        EXPECT_FALSE(element_armed(e)) << period;
        p.s.step();
        EXPECT_TRUE(element_armed(e)) << "re-armed by its timer 0 after " << period << " steps";
    }
}

TEST(Latch, TimerZeroOnAnArmedElementChangesNothing) {
    PlayRoom p;
    Instance& e = *p.s.world().create_instance(k::OBJ_72_SHIP_PORTAL, 300, 100);
    e.alarm[0] = 30;
    p.s.step(31);
    EXPECT_TRUE(element_armed(e));
    EXPECT_EQ(e.sprite_index, element_sprite(k::OBJ_72_SHIP_PORTAL));
    EXPECT_EQ(element_sprite(k::OBJ_25_HAZARD), spr::S_OBJ_25_HAZARD);
}

}  // namespace
}  // namespace ritmo
