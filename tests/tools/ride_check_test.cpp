// The check that an input rides every vehicle its course lists for two seconds: on the
// seconds themselves, and on small rooms of the test's own where a robot's portal stands
// clear of the floor (a cube runs under it) or fills the corridor from the ceiling to the
// floor (whatever the cube does, it enters).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/room_assets.h"
#include "tools/ride_check.h"
#include "tools/sections.h"

namespace ritmo {
namespace {

TEST(RideCheck, AsksTwoSecondsOfEveryVehicleListed) {
    const std::vector<Ridden> ridden = {{Vehicle::cube, 30}, {Vehicle::ship, 2.5}, {Vehicle::ball, 1.9}};
    struct Case {
        std::vector<Vehicle> listed;
        const char* short_of;   // "" when the ride is long enough
    };
    const Case cases[] = {
        {{}, ""},
        {{Vehicle::ship}, ""},
        {{Vehicle::ship, Vehicle::ball}, "ball"},
        {{Vehicle::ufo, Vehicle::ship}, "UFO"},
    };
    for (const Case& c : cases) {
        const std::string why = short_ride(ridden, c.listed);
        if (std::string(c.short_of).empty()) EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(c.short_of), std::string::npos) << why;
    }
}

// A flat corridor with a robot's portal, a cube's portal 2,000 px on and the level end.
std::string robot_room(bool column) {
    SectionLevel l("R_TEST_RIDE", 4000, {"A robot's portal on a flat floor."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    if (column) {
        l.put("OBJ_75_ROBOT_PORTAL", 800, 150);
        l.put("OBJ_75_ROBOT_PORTAL", 800, 300);
    } else {
        l.portal("OBJ_75_ROBOT_PORTAL", 800);
    }
    l.put("OBJ_73_CUBE_PORTAL", 2800, 150);
    l.put("OBJ_73_CUBE_PORTAL", 2800, 300);
    l.put("OBJ_300_LEVEL_END", 3300, 300);
    return l.text();
}

TEST(RideCheck, ACubeThatRunsUnderARobotsPortalFailsItAndAColumnOfPortalsLetsNoneBy) {
    for (bool column : {false, true}) {
        const auto assets = testing::assets_with_room(robot_room(column), "R_DEV_CUBE");
        for (int fps : {60, 30}) {
            const std::vector<Ridden> idle = ridden_seconds(*assets, "R_TEST_RIDE", fps, "", 8 * fps);
            const std::string why = short_ride(idle, {Vehicle::robot});
            if (column) EXPECT_EQ(why, "") << fps;
            else EXPECT_NE(why.find("robot"), std::string::npos) << fps << ": " << why;
        }
    }
}

}  // namespace
}  // namespace ritmo
