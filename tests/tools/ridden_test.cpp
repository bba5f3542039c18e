// The seconds an input rides as each vehicle, on a corridor of the test's own: a ship
// portal and a cube portal a known way apart, so that the ship's seconds are that way at
// the runner's pace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"
#include "tests/support/scenario.h"
#include "tests/support/room_assets.h"
#include "tools/ridden.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

using testing::Scenario;
using testing::assets_with_room;

constexpr const char* setup_of = "R_DEV_CUBE";
constexpr int ship_from = 600, ship_to = 1800;
constexpr int portal_y = 340;   // the floor's top is at 400

// Nothing to jump: the cube runs into the ship's portal, the ship rests on the floor and
// runs into the cube's.
SectionLevel ship_stretch(bool with_portals) {
    SectionLevel l(with_portals ? "R_TEST_RIDDEN" : "R_TEST_WALKED", 2600, {"A ship stretch with nothing in it."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    // Low enough for a body on the floor to run through them.
    if (with_portals) {
        l.put("OBJ_72_SHIP_PORTAL", ship_from, portal_y);
        l.put("OBJ_73_CUBE_PORTAL", ship_to, portal_y);
    }
    return l;
}

// The runner's pace in pixels a second, as the room plays it with no input.
double pace(const SectionLevel& level, const std::string& room, int fps) {
    Scenario s({level.text(), setup_of}, 1, fps, room);
    s.start(first_game_room());
    s.step(fps);   // well after the start
    const double x0 = s.world().first(k::object294)->x;
    s.step(fps);
    return s.world().first(k::object294)->x - x0;
}

TEST(Ridden, CountsTheSecondsAsEachVehicleBetweenItsPortals) {
    struct Case {
        bool portals;
        const char* room;
    };
    double in_play[2] = {0, 0};   // by rate: the seconds of the room without portals, all as the cube
    for (const Case c : {Case{false, "R_TEST_WALKED"}, Case{true, "R_TEST_RIDDEN"}}) {
        const SectionLevel level = ship_stretch(c.portals);
        const auto assets = assets_with_room(level.text(), setup_of);
        for (int fps : {60, 30}) {
            double& walked = in_play[fps == 60 ? 0 : 1];
            SCOPED_TRACE(std::string(c.room) + " at " + std::to_string(fps));
            const int steps = 4 * fps;
            const std::vector<Ridden> ridden = ridden_seconds(*assets, c.room, fps, "", steps);
            const double ship = seconds_as(ridden, Vehicle::ship), cube = seconds_as(ridden, Vehicle::cube);
            EXPECT_EQ(ridden.size(), c.portals ? 2u : 1u);
            EXPECT_EQ(seconds_as(ridden, Vehicle::robot), 0);
            if (c.portals) {
                const double expected = (ship_to - ship_from) / pace(level, c.room, fps);
                EXPECT_NEAR(ship, expected, 0.1);
                EXPECT_EQ(ridden.front().vehicle, Vehicle::cube) << "in the vehicle rows' order";
            }
            // The portals change the vehicle, not the steps with a body in play.
            if (!c.portals) walked = cube;
            EXPECT_GT(walked, 0.75 * steps / fps);
            EXPECT_DOUBLE_EQ(cube + ship, walked);
        }
    }
}

}  // namespace
}  // namespace ritmo
