// The vehicles' sections, each laid in a small room of the test's own (a corridor, the
// section, the level end after it) at the gentle and the dense end: the automatic player
// completes it at 60 and at 30 steps per second riding the vehicle for two seconds or
// more, and a run with no input enters the vehicle and dies in the section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state/assets.h"
#include "tests/support/room_assets.h"
#include "tools/autoplay.h"
#include "tools/ride_check.h"
#include "tools/vehicle_sections.h"

namespace ritmo {
namespace {

constexpr const char* setup_of = "R_DEV_CUBE";
constexpr int section_from = 800;

SectionLevel section_room(const std::string& name, Vehicle v, double density) {
    const int length = vehicle_section_length(v, density);
    const int x1 = section_from + length;
    SectionLevel l(name, x1 + 1400, {"One vehicle's section."});
    runner_start(l, 100);
    l.corridor(0, l.width());
    VehicleSpan span;
    span.x0 = section_from;
    span.x1 = x1;
    span.density = density;
    vehicle_section(l, v, span);
    l.put("OBJ_300_LEVEL_END", x1 + 700, 300);
    return l;
}

struct Case {
    Vehicle vehicle;
    double density;
};

class VehicleSection : public ::testing::TestWithParam<Case> {};

TEST_P(VehicleSection, IsCompletedRidingItAndKillsAnIdleRun) {
    const Case c = GetParam();
    const std::string room = "R_TEST_SECTION";
    const auto assets = testing::assets_with_room(section_room(room, c.vehicle, c.density).text(), setup_of);
    const std::string what = std::string(vehicle_name(c.vehicle)) + " at density " + std::to_string(c.density);
    AutoplayLimits limits;
    limits.margins = false;
    for (int fps : {60, 30}) {
        const AutoplayResult r = autoplay(*assets, room, fps, limits);
        ASSERT_TRUE(r.completed) << what << " at " << fps << ": " << r.why;
        const auto ridden = ridden_seconds(*assets, room, fps, r.script, r.steps);
        EXPECT_EQ(short_ride(ridden, {c.vehicle}), "") << what << " at " << fps << "\n" << r.script;
        const auto idle = ridden_seconds(*assets, room, fps, "", r.steps);
        EXPECT_GT(seconds_as(idle, c.vehicle), 0) << what << " at " << fps << ": an idle run enters as the vehicle";
        EXPECT_FALSE(replay_completes(*assets, room, fps, "", r.steps)) << what << " at " << fps << ": idle lives";
    }
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (Vehicle v : sectioned_vehicles())
        for (double d : {0.0, 1.0}) out.push_back({v, d});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, VehicleSection, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             std::string name;
                             for (char c : std::string(vehicle_name(i.param.vehicle)))
                                 if (c != ' ') name += c;
                             return name + (i.param.density > 0.5 ? "Dense" : "Gentle");
                         });

}  // namespace
}  // namespace ritmo
