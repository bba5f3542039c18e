// What the spider and the voider share with the other bodies: the carriers' vehicle
// numbers (and the lost run), the camera target in free flight, the pause, the
// collision parent's rules, and the spider icon's body.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/levelflow/pause.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/late_bodies.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "game/state/kinds/vehicle_icons.h"
#include "game/state/vehicles.h"
#include "tests/game/runner/later_bodies.h"

namespace ritmo {
namespace {

using testing::corridor;
using testing::PlayRoom;
using testing::standing_body;
using testing::stands;

// Puts one body at a time into a small built room and checks a single rule by stepping the world a
// little. Most tests let the cube land, make the body under test, and place the element it should
// meet once that body is there. Teleports pass the vehicle number through telep, where index 0
// belongs to teleport A and index 1 to teleport B: the body writes it and the carrier reads it to
// choose what comes out. The icons helper adds up the counts row by row, so an icon kind shared by
// two rows counts once for each.
int icons(const World& w) {
    int n = 0;
    for (const VehicleRow& v : vehicles())
        if (v.icon != k::NONE) n += w.count(v.icon);
    return n;
}

TEST(Carriers, TheBodyOfEachVehicleNumber) {
    struct Case { double number; int body; };
    // Several numbers may name one body: 4, 9 and 10 all give O_PLAYER_04. The last case, 11, lies
    // past the known numbers and must bring out nothing.
    const Case cases[] = {{1, k::O_PLAYER_01}, {2, k::O_PLAYER_02}, {3, k::O_PLAYER_03}, {4, k::O_PLAYER_04},
                          {5, k::O_PLAYER_05}, {6, k::O_PLAYER_06}, {7, k::O_PLAYER_07}, {8, k::O_PLAYER_08},
                          {9, k::O_PLAYER_04}, {10, k::O_PLAYER_04}, {11, k::NONE}};
    for (bool to_b : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(to_b ? "B " : "A ") + std::to_string(static_cast<int>(c.number));
            PlayRoom p(to_b ? "instance OBJ_49_TELEPORT_B_EXIT 1500 300\ninstance O_PORTAL_OYO_02 1500 300\n"
                            : "instance OBJ_47_TELEPORT_A_EXIT 150 100\n",
                       0, true, 4000);
            p.land();
            p.stop_runner();
            World& w = p.s.world();
            // The position is read before the cube is destroyed, and the cube goes so that the one
            // body counted later can only be the carrier's.
            const double x = p.cube()->x, y = p.cube()->y;
            p.cube()->destroy();
            // The test writes the number itself and makes the carrier by hand, which leaves out
            // the body's part in the teleport and allows numbers that no body here records.
            p.s.g().telep[to_b ? 1 : 0] = c.number;
            w.create_instance(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM, x, y);
            p.s.step();
            const Instance* body = w.first(k::O_CONTROL_PLAYERS_ALV_XD);
            if (c.body == k::NONE) {
                EXPECT_FALSE(body) << what << " names no body";
                continue;
            }
            ASSERT_TRUE(body) << what;
            EXPECT_EQ(body->kind(), c.body) << what;
            EXPECT_EQ(w.count(k::O_CONTROL_PLAYERS_ALV_XD), 1) << what;
            EXPECT_FALSE(w.exists(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM)) << what;
        }
    }
}

// A teleport A whose column holds no exit: the run is lost, and the runner stops with
// the death instead of running on through its wait.
TEST(Carriers, ALostRunStopsTheRunner) {
    for (int fps : {60, 30}) {
        PlayRoom p("", fps);
        p.land();
        World& w = p.s.world();
        // Without a moving runner at the start, the zero speed checked below would prove nothing.
        ASSERT_GT(p.runner()->hspeed, 0);
        // The entry lies a little ahead of the cube, whose own run brings it into contact within
        // the ten steps allowed.
        w.create_instance(k::OBJ_46_TELEPORT_A, p.cube()->x + 20, p.cube()->y - 25);
        ASSERT_TRUE(p.s.step_until([&] { return w.exists(k::O_MUERTE_01); }, 10)) << fps;
        p.s.step(2);
        EXPECT_DOUBLE_EQ(p.runner()->hspeed, 0) << fps;
        const double x = p.runner()->x;
        // Together with the two steps before, this makes 32, still within the 60-step wait after a
        // death, so the room has not started again when x is compared.
        p.s.step(30);
        EXPECT_DOUBLE_EQ(p.runner()->x, x) << fps << ": the view stays where the run was lost";
    }
}

// Teleport A: the entry goes with the body, and the carrier holds the number the body
// hands over, so that another body comes out at the exit.
TEST(Carriers, TheSpiderAndTheVoiderComeOutOfTeleportAAsARobotAndABall) {
    struct Case { int body; double number; int out, out_icon, own_icon; };
    // The numbers lead back to the table of the carriers' test: the spider's 7 gives O_PLAYER_07
    // and the voider's 9 gives O_PLAYER_04.
    const Case cases[] = {{k::P_SPIDER_NORMAL, 7, k::O_PLAYER_07, k::O_ROBOT_PRIMARIO, k::O_ARANA_PRIMARIO},
                          {k::P_VOIDER_NORMAL, 9, k::O_PLAYER_04, k::O_GRAVITY_PRIMARIO, k::O_VOIDER_PRIMARIO}};
    for (const Case& c : cases) {
        PlayRoom p(corridor("instance OBJ_47_TELEPORT_A_EXIT 150 100\n"));
        p.land();
        Instance& body = p.still_body(c.body, 250);
        p.s.step();
        World& w = p.s.world();
        // A handle is kept instead of the pointer because the entry is destroyed in the next step;
        // looking the handle up then gives null. The offset of 25, half a block, lays the entry
        // over the body.
        const Handle entry = w.create_instance(k::OBJ_46_TELEPORT_A, body.x - 25, body.y - 25)->handle();
        p.s.step();
        EXPECT_FALSE(w.exists(c.body)) << c.body;
        EXPECT_FALSE(w.get(entry)) << c.body << ": the entry went with it";
        EXPECT_DOUBLE_EQ(p.s.g().telep[0], c.number) << c.body;
        // The exchange takes more than one step: the first removes the body and records its
        // number, and the carrier makes the new body within the next three.
        ASSERT_TRUE(p.s.step_until([&] { return w.exists(c.out); }, 3)) << c.body;
        EXPECT_FALSE(w.exists(k::TELEPORT_SYSTEM)) << c.body;
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << c.body;
        EXPECT_NEAR(w.first(c.out)->y, 100, 2) << c.body << ": at the exit's height";
        EXPECT_EQ(w.count(c.out_icon), 1) << c.body;
        EXPECT_EQ(w.count(c.own_icon), 0) << c.body;
    }
}

TEST(CameraTarget, FreeFlightFollowsTheVoiderAndNotTheSpider) {
    struct Case { int body; bool followed; };
    for (const Case& c : {Case{k::P_VOIDER_NORMAL, true}, Case{k::P_SPIDER_NORMAL, false}}) {
        PlayRoom p(corridor());
        p.land();
        p.s.g().librevuelo[0] = 1;
        Instance& body = p.still_body(c.body, 150);
        p.s.step();
        const Instance* target = p.s.first(k::O_VIEW_1);
        ASSERT_TRUE(target);
        const double held = target->y;
        p.s.step(3);
        // The target trails the falling voider by one step: if the body has just moved from 160 to
        // 165, the target stands at 160.
        if (c.followed) EXPECT_DOUBLE_EQ(target->y, body.yprevious) << c.body;
        else EXPECT_DOUBLE_EQ(target->y, held) << c.body << ": the target keeps its height";
    }
}

TEST(Pause, TheSpiderAndTheVoiderHoldStill) {
    for (int kind : {k::P_SPIDER_NORMAL, k::P_VOIDER_NORMAL}) {
        PlayRoom p(corridor());
        p.land();
        // Falling and running on at its own pace, as a pause would find it.
        p.s.g().velocidad[0] = 3;
        Instance& body = p.still_body(kind, 150);
        // Set again after still_body, so that the pace is 3 when the pause begins, whatever that
        // call left in it.
        p.s.g().velocidad[0] = 3;
        p.s.step(2);
        World& w = p.s.world();
        const Instance* pause_button = w.first(k::O_PAUSE);
        ASSERT_TRUE(pause_button);
        open_pause_screen(w, *pause_button);
        // The place is taken after the pause opens, so 40 steps without any change show that
        // neither the fall nor the run goes on.
        const double x = body.x, y = body.y;
        p.s.step(40);
        EXPECT_FALSE(body.active()) << kind;
        EXPECT_DOUBLE_EQ(body.x, x) << kind;
        EXPECT_DOUBLE_EQ(body.y, y) << kind;
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << kind;
        // The body is inactive by now, yet its icon is still counted among the active instances.
        EXPECT_EQ(icons(w), 1) << kind << ": its icon stays, still";
    }
}

// The collision parent's rules reach both: a hazard kills, the level end completes, and
// teleport B brings out a cube.
TEST(ParentRules, TheSpiderAndTheVoiderMeetTheParentsElements) {
    struct Case { int element; int made; const char* what; };
    // Each element is proved by the instance it makes: the death, the level end's object or the
    // carrier of teleport B.
    const Case cases[] = {{k::OBJ_25_HAZARD, k::O_MUERTE_01, "a hazard"},
                          {k::OBJ_300_LEVEL_END, k::O_GG, "the level end"},
                          {k::OBJ_48_TELEPORT_B, k::TELEPORT_SYSTEM_02, "teleport B"}};
    for (int kind : {k::P_SPIDER_NORMAL, k::P_VOIDER_NORMAL}) {
        for (const Case& c : cases) {
            // The exit is placed in every case, though only teleport B needs it.
            PlayRoom p(corridor("instance O_PORTAL_OYO_02 1500 300\ninstance OBJ_49_TELEPORT_B_EXIT 1500 300\n"), 0,
                       true, 4000);
            Instance& body = standing_body(p, kind, 300);
            World& w = p.s.world();
            // The element is laid over a body already at rest, so one step is enough for them to
            // meet.
            w.create_instance(c.element, body.x - 25, body.y - 25);
            p.s.step();
            EXPECT_TRUE(w.exists(c.made)) << kind << " " << c.what;
            if (c.element == k::OBJ_48_TELEPORT_B) {
                // Unlike teleport A, which records 7 or 9 for these bodies, this way records 1 for
                // both, and the next step turns that into O_PLAYER_01.
                EXPECT_DOUBLE_EQ(p.s.g().telep[1], 1) << kind << ": the parent's form records the cube";
                p.s.step();
                EXPECT_TRUE(w.exists(k::O_PLAYER_01)) << kind;
            }
        }
    }
}

TEST(IconRule, TheSpiderIconFollowsTheSpiderElseTheBall) {
    PlayRoom p(corridor());
    p.land();
    World& w = p.s.world();
    Instance& spider = p.still_body(k::P_SPIDER_NORMAL, 150);
    p.s.step(3);
    const Instance* icon = w.first(k::O_ARANA_PRIMARIO);
    ASSERT_TRUE(icon);
    // The height comes from the body and x from the runner, so the two are compared with different
    // instances.
    EXPECT_DOUBLE_EQ(icon->y, spider.y);
    EXPECT_DOUBLE_EQ(icon->x, p.runner()->x);
    // A ball in its place; a spider icon made by hand follows the ball.
    Instance& ball = p.become(k::O_PLAYER_04, spider.x, 250);
    spider.destroy();
    // Made at 0, 0, far from the ball at about 250, so the equal heights below can only come from
    // the icon following it.
    w.create_instance(k::O_ARANA_PRIMARIO, 0, 0);
    p.s.step(2);
    EXPECT_DOUBLE_EQ(w.first(k::O_ARANA_PRIMARIO)->y, ball.y);
}

}  // namespace
}  // namespace ritmo
