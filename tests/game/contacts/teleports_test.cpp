// The teleports: every body's own entry rules and the collision parent's default, the
// carriers that deliver the next body at an exit, and the runs that go wrong (an exit the
// culling would have put to sleep, two teleport B pairs, an entry with no exit).
#include <gtest/gtest.h>

#include <string>

#include "engine/base/real.h"
#include "game/contacts/teleports.h"
#include "game/runner/body_frame.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/element_kinds.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/game/body_rows.h"
#include "tests/game/play_room.h"

namespace ritmo {
namespace {

using testing::body_count;
using testing::body_rows;
using testing::BodyRow;
using testing::PlayRoom;
using testing::Scenario;

// A tall level: a floor of blocks with its top at `floor`, the runner at the left end
// and the lines the test places. Entered as after its warm-up, with the cube's room's
// run state.
std::string tall_room(const std::string& placed, double floor, double width = 6000) {
    std::string text = "room R_TEST_TALL\nsize " + std::to_string(static_cast<int>(width)) + " " +
                       std::to_string(static_cast<int>(floor + 100)) + "\nspeed 60\nscreen 889 500\nview 0 " +
                       std::to_string(static_cast<int>(floor - 400)) + " 889 500\ninstance object294 100 " +
                       std::to_string(static_cast<int>(floor - 40)) + "\n";
    for (int x = 0; x < width; x += 50) text += "instance OBJ_0_SOLID " + std::to_string(x) + " " + std::to_string(static_cast<int>(floor)) + "\n";
    return text + placed + "\n";
}

struct TallRoom {
    Scenario s;
    TallRoom(const std::string& placed, double floor, int fps = 0, double width = 6000)
        : s(Scenario::ExtraRoom{tall_room(placed, floor, width), "R_DEV_RUN"}, 1, fps) {
        s.g().ya[0] = 1;
        s.start("R_TEST_TALL");
    }
    int bodies() { return body_count(s.world()); }
};

std::string line(const char* kind, double x, double y) {
    return std::string("instance ") + kind + " " + std::to_string(static_cast<int>(x)) + " " +
           std::to_string(static_cast<int>(y)) + "\n";
}

TEST(Teleports, EveryBodyRecordsItsVehicleAndArrivesAsItselfAtHalfSize) {
    for (const BodyRow& row : body_rows) {
        for (bool to_b : {false, true}) {
            for (int fps : {60, 30}) {
                const std::string what = std::string(row.name) + (to_b ? " B " : " A ") + std::to_string(fps);
                // An exit above the floor in the cube's column, and (for B) its marker.
                PlayRoom p(std::string("instance O_RESPLANDOR_XD 0 0\n") +
                               (to_b ? "instance O_PORTAL_OYO_02 200 100\n" : "instance OBJ_47_TELEPORT_A_EXIT 150 100\n"),
                           fps);
                p.land();
                p.stop_runner();
                World& w = p.s.world();
                Globals& g = p.s.g();
                g.particulitas[0] = 1;
                g.dash[0] = 0;
                VehicleBody* body = swap_in(p, row);
                if (!body) continue;   // not built yet
                body->tamano = 0.25;
                g.gravedad[0] = -1;
                const int bursts = w.count(k::O_DECO_ORBE_AMARILLA), rays = w.count(k::O_RAYITO_XD);
                w.first(k::O_RESPLANDOR_XD)->image_speed = 0;
                w.create_instance(to_b ? k::OBJ_48_TELEPORT_B : k::OBJ_46_TELEPORT_A, body->x - 25, body->y - 25);
                p.s.step();
                EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << what;
                EXPECT_EQ(w.count(row.kind), 0) << what << ": the body left";
                EXPECT_DOUBLE_EQ(g.telep[to_b ? 1 : 0], row.vehicle) << what;
                EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA) - bursts, row.entry_effects ? 1 : 0) << what;
                EXPECT_EQ(w.count(k::O_RAYITO_XD) - rays, row.entry_effects ? 1 : 0) << what;
                EXPECT_DOUBLE_EQ(w.first(k::O_RESPLANDOR_XD)->image_speed, row.entry_effects ? 1 : 0)
                    << what << ": the body's own glow replay runs at 1 at both rates";
                EXPECT_DOUBLE_EQ(g.gravedad[0], row.kind == k::O_PLAYER_06 ? 1 : -1)
                    << what << ": only the swing's leaving puts gravity back";
                g.gravedad[0] = 1;
                p.s.step();
                EXPECT_FALSE(w.exists(k::TELEPORT_SYSTEM) || w.exists(k::TELEPORT_SYSTEM_02)) << what;
                const auto* arrived = dynamic_cast<const VehicleBody*>(w.first(row.kind));
                ASSERT_TRUE(arrived) << what << ": the same body arrives";
                EXPECT_DOUBLE_EQ(arrived->tamano, 0.5) << what << ": a size does not survive";
                EXPECT_EQ(p.s.world().count(row.kind), 1) << what;
            }
        }
    }
}

TEST(Teleports, TheParentsDefaultRecordsTheCubeAndReplaysTheGlowAtTheRulesSpeed) {
    struct Case { int fps; double particles; int bursts; double glow_speed; };
    for (auto [fps, particles, bursts, glow_speed] : {Case{60, 1, 1, 1}, Case{30, 1, 1, 2}, Case{60, 0, 0, 1}}) {
        PlayRoom p("instance O_RESPLANDOR_XD 0 0\n", fps);
        p.land();
        p.stop_runner();
        World& w = p.s.world();
        p.s.g().particulitas[0] = particles;
        const double x = p.cube()->x, y = p.cube()->y;
        const int shape = p.cube()->sprite_index;
        p.cube()->destroy();
        // The parent itself, standing in for a body without rules of its own.
        Instance* parent = w.create_instance(k::O_CONTROL_PLAYERS_ALV_XD, x, y);
        parent->sprite_index = shape;
        parent->image_xscale = parent->image_yscale = 0.5;
        p.s.g().telep[0] = 5;
        const int before = w.count(k::O_DECO_ORBE_AMARILLA);
        w.create_instance(k::OBJ_46_TELEPORT_A, x - 25, y - 25);
        p.s.step();
        EXPECT_FALSE(w.exists(k::O_CONTROL_PLAYERS_ALV_XD)) << fps;
        EXPECT_TRUE(w.exists(k::TELEPORT_SYSTEM)) << fps;
        EXPECT_DOUBLE_EQ(p.s.g().telep[0], 1) << fps;
        EXPECT_EQ(w.count(k::O_DECO_ORBE_AMARILLA) - before, bursts) << fps << " particles " << particles;
        EXPECT_DOUBLE_EQ(w.first(k::O_RESPLANDOR_XD)->image_speed, glow_speed) << fps;
    }
}

// The view runs along the floor toward two exits in the entry's column, 500 and 900 px
// above it. The higher one lay ahead of the view (asleep) and then more than 300 px above
// it, where the culling's wake band never reaches: it must still be there to be met.
TEST(Teleports, AnExitFarAboveTheViewIsStillAwakeWhenTheCarrierComes) {
    for (int fps : {60, 30}) {
        constexpr double floor = 1800, entry_x = 1500;
        std::string placed = line("OBJ_47_TELEPORT_A_EXIT", entry_x, floor - 900) +
                             line("OBJ_47_TELEPORT_A_EXIT", entry_x, floor - 500) +
                             line("OBJ_46_TELEPORT_A", entry_x, floor - 50);
        TallRoom r(placed, floor, fps);
        World& w = r.s.world();
        const Instance* runner = w.first(k::object294);
        ASSERT_TRUE(r.s.step_until([&] { return w.exists(k::TELEPORT_SYSTEM); }, 600)) << fps;
        const double runner_x = runner->x;
        for (const Instance* exit : w.all_of(k::OBJ_47_TELEPORT_A_EXIT)) EXPECT_TRUE(exit->active()) << fps;
        ASSERT_TRUE(r.s.step_until([&] { return r.bodies() > 0; }, 3)) << fps;
        const Instance* cube = w.first(k::O_PLAYER_01);
        ASSERT_TRUE(cube) << fps;
        EXPECT_FALSE(w.exists(k::TELEPORT_SYSTEM)) << fps;
        EXPECT_DOUBLE_EQ(cube->x, entry_x - 50) << fps << ": 50 px left of the first exit met";
        EXPECT_DOUBLE_EQ(cube->y, floor - 900) << fps << ": the higher exit, which never slept";
        EXPECT_NEAR(runner->x, runner_x, 45) << fps << ": the runner kept its course";
        const Instance* camera = w.first(k::O_CAMERA_NEW);
        const double camera_y = camera->y;
        r.s.step(5);
        EXPECT_EQ(r.bodies(), 1) << fps;
        EXPECT_FALSE(w.exists(k::O_MUERTE_01)) << fps;
        EXPECT_LT(camera->y, camera_y - 20) << fps << ": the camera makes for the new height";
    }
}

TEST(Teleports, TeleportBTakesTheRunnerToTheExitAndTheBodyToTheRunnersX) {
    for (const BodyRow& row : body_rows) {
        for (int fps : {60, 30}) {
            PlayRoom p("instance O_PORTAL_OYO_02 2500 350\n", fps, true, 4000);
            p.land();
            World& w = p.s.world();
            VehicleBody* body = swap_in(p, row);
            if (!body) continue;
            const std::string what = std::string(row.name) + " " + std::to_string(fps);
            w.create_instance(k::OBJ_48_TELEPORT_B, body->x - 25, body->y - 25);
            p.s.step(2);
            const Instance* runner = p.runner();
            const Instance* arrived = w.first(row.kind);
            ASSERT_TRUE(arrived) << what;
            EXPECT_DOUBLE_EQ(arrived->y, 350) << what << ": at the exit's height";
            EXPECT_NEAR(runner->x, 2500, 45) << what << ": the runner stands at the exit";
            ASSERT_TRUE(p.s.step_until([&] {
                const Instance* b = w.first(row.kind);
                // The runner has moved on in this step's motion; the body took its x before.
                return b && real_eq(b->x, p.runner()->xprevious);
            }, 5))
                << what << ": the body takes the runner's x within its first steps";
        }
    }
}

// Two teleport B pairs: each entry's carrier covers both exits, and each must take the
// run to its own.
TEST(Teleports, WithTwoTeleportBPairsEachEntryLeadsToItsOwnExit) {
    constexpr double floor = 1000;
    TallRoom r(line("OBJ_48_TELEPORT_B", 800, floor - 50) + line("O_PORTAL_OYO_02", 2500, floor - 50) +
                   line("OBJ_48_TELEPORT_B", 4000, floor - 50) + line("O_PORTAL_OYO_02", 5000, floor - 50),
               floor, 60, 7000);
    World& w = r.s.world();
    const Instance* runner = w.first(k::object294);
    for (double exit_x : {2500.0, 5000.0}) {
        ASSERT_TRUE(r.s.step_until([&] { return w.exists(k::TELEPORT_SYSTEM_02); }, 600)) << exit_x;
        ASSERT_TRUE(r.s.step_until([&] { return r.bodies() > 0; }, 3)) << exit_x;
        EXPECT_DOUBLE_EQ(w.first(k::O_PLAYER_01)->x, exit_x - 50) << exit_x;
        EXPECT_DOUBLE_EQ(runner->x, exit_x) << exit_x;
        r.s.step(5);
    }
    EXPECT_FALSE(w.exists(k::O_MUERTE_01));
}

// Teleport B's runner goes to the exit object O_PORTAL_OYO_02, wherever the level puts it
// (far off, where the culling has it asleep, too); the body arrives at the exit 49 met.
// A level without one sends the runner to that exit.
TEST(Teleports, TeleportBTakesTheRunnerToTheExitObjectEvenApartFromTheExit) {
    constexpr double floor = 1000;
    struct Case { const char* marker; double runner_x; const char* what; };
    for (auto [marker, runner_x, what] : {Case{"O_PORTAL_OYO_02", 3500, "beside the exit"},
                                          Case{"O_PORTAL_OYO_02", 5600, "asleep far beyond"},
                                          Case{nullptr, 2500, "none: the exit"}}) {
        std::string placed = line("OBJ_48_TELEPORT_B", 800, floor - 50) + line("OBJ_49_TELEPORT_B_EXIT", 2500, floor - 50);
        if (marker) placed += line(marker, runner_x, floor - 50);
        TallRoom r(placed, floor, 60, 6000);
        World& w = r.s.world();
        const Instance* runner = w.first(k::object294);
        ASSERT_TRUE(r.s.step_until([&] { return w.exists(k::TELEPORT_SYSTEM_02); }, 600)) << what;
        ASSERT_TRUE(r.s.step_until([&] { return r.bodies() > 0; }, 3)) << what;
        EXPECT_DOUBLE_EQ(w.first(k::O_PLAYER_01)->x, 2500 - arrival_left_of_exit) << what;
        EXPECT_DOUBLE_EQ(runner->x, runner_x) << what;
    }
}

TEST(Teleports, ACarrierThatMeetsNoBodyToMakeEndsTheRunAndTheRoomStartsAgain) {
    struct Case { bool to_b; double telep; const char* what; };
    for (auto [to_b, telep, what] : {Case{false, 1, "no exit in the column"}, Case{true, 1, "no exit 49 at all"},
                                     Case{false, 11, "a vehicle number that names no body"}}) {
        PlayRoom p(telep == 11 ? "instance OBJ_47_TELEPORT_A_EXIT 150 100\n" : "");
        p.land();
        p.stop_runner();
        World& w = p.s.world();
        const double x = p.cube()->x, y = p.cube()->y;
        p.cube()->destroy();
        p.s.g().telep[to_b ? 1 : 0] = telep;
        const Handle carrier = w.create_instance(to_b ? k::TELEPORT_SYSTEM_02 : k::TELEPORT_SYSTEM, x, y)->handle();
        p.s.step();
        EXPECT_TRUE(w.get(carrier)) << what;
        p.s.step();
        EXPECT_FALSE(w.get(carrier)) << what;
        const Instance* death = w.first(k::O_MUERTE_01);
        ASSERT_TRUE(death) << what;
        EXPECT_DOUBLE_EQ(death->x, x) << what;
        ASSERT_TRUE(p.s.step_until([&] { return p.cube() && !w.exists(k::O_MUERTE_01); }, 80)) << what;
        EXPECT_LT(p.cube()->x, 200) << what << ": the room started again";
    }
}

TEST(Teleports, ACarrierOverTwoExitsMakesOneBody) {
    PlayRoom p("instance OBJ_47_TELEPORT_A_EXIT 150 100\ninstance OBJ_47_TELEPORT_A_EXIT 150 -100\n");
    p.land();
    p.stop_runner();
    World& w = p.s.world();
    w.create_instance(k::OBJ_46_TELEPORT_A, p.cube()->x - 25, p.cube()->y - 25);
    p.s.step(2);
    EXPECT_EQ(w.count(k::O_PLAYER_01), 1);
    EXPECT_DOUBLE_EQ(w.first(k::O_PLAYER_01)->y, 100) << "at the first exit met";
    EXPECT_FALSE(w.exists(k::TELEPORT_SYSTEM));
}

// The runner stands still in the entry's column; the cube arrives above, falls back onto
// the entry and goes through it again.
TEST(Teleports, TheSameEntryTakesTheBodyAgain) {
    PlayRoom p("instance OBJ_47_TELEPORT_A_EXIT 150 150\n");
    p.land();
    p.stop_runner();
    World& w = p.s.world();
    w.create_instance(k::OBJ_46_TELEPORT_A, p.cube()->x - 25, p.cube()->y - 25);
    int carriers = 0;
    bool was = false;
    for (int n = 0; n < 200 && carriers < 2; ++n) {
        p.s.step();
        const bool now = w.exists(k::TELEPORT_SYSTEM);
        if (now && !was) ++carriers;
        was = now;
    }
    EXPECT_EQ(carriers, 2);
    EXPECT_TRUE(w.exists(k::OBJ_46_TELEPORT_A)) << "never spent nor destroyed";
    EXPECT_FALSE(w.exists(k::O_MUERTE_01));
}

}  // namespace
}  // namespace ritmo
