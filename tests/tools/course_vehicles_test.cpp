// The vehicles of a pack go round its levels' courses: every vehicle the pack lists is
// laid in one of its auto-run levels at least, the pack's newest first in its first level;
// and the voider's section leaves the floor one block deep under it, and two blocks deep
// again once the voider's spikes under it end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/elements.h"
#include "game/state/vehicles.h"
#include "tools/course.h"
#include "tools/packs.h"
#include "tools/ride_check.h"
#include "tools/vehicle_sections.h"

namespace ritmo {
namespace {

struct Line {
    std::string kind;
    int x = 0, y = 0, cells = 1;
};

std::vector<Line> instances(const std::string& room_text) {
    std::vector<Line> out;
    std::istringstream in(room_text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string statement;
        Line l;
        if (!(words >> statement >> l.kind >> l.x >> l.y) || statement != "instance") continue;
        for (std::string option; words >> option;)
            if (option.rfind("xscale=", 0) == 0) l.cells = std::stoi(option.substr(7));
        out.push_back(l);
    }
    return out;
}

Course course_of(const std::string& room) {
    CourseRequest r;
    r.room = room;
    r.plan = level_plan(room);
    r.along = r.plan.along();
    return make_course(r);
}

// The vehicles whose portals a course places, by their first portal's x.
std::vector<Vehicle> vehicles_laid(const std::string& room_text) {
    std::map<int, Vehicle> first;
    for (const Line& l : instances(room_text))
        for (const VehicleRow& v : vehicles())
            if (const Element* e = element_row(v.portal); v.vehicle != Vehicle::cube && e && l.kind == e->name && !first.count(l.x))
                first.emplace(l.x, v.vehicle);
    std::vector<Vehicle> out;
    for (const auto& [x, v] : first)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    return out;
}

TEST(CourseVehicles, EveryVehicleAPackListsIsLaidInOneOfItsLevelsTheNewestFirst) {
    for (const Pack& pack : packs()) {
        const std::vector<Vehicle> listed = listed_vehicles(pack.elements);
        if (listed.empty()) continue;
        SCOPED_TRACE(pack.name);
        std::set<Vehicle> laid;
        bool first_level = true;
        for (const std::string& room : every_level_room()) {
            const LevelPlan plan = level_plan(room);
            if (plan.pack != &pack || plan.free_movement) continue;
            const std::vector<Vehicle> in_level = vehicles_laid(course_of(room).text);
            EXPECT_FALSE(in_level.empty()) << room;
            laid.insert(in_level.begin(), in_level.end());
            if (first_level && !in_level.empty()) {
                const std::vector<Vehicle> newest = listed_vehicles(plan.introduced);
                if (!newest.empty()) EXPECT_EQ(vehicle_name(in_level.front()), vehicle_name(newest.front())) << room;
            }
            first_level = false;
        }
        for (Vehicle v : listed) EXPECT_TRUE(laid.count(v)) << "the " << vehicle_name(v) << " in no level";
    }
}

// The blocks of the floor's lower row, the row under the floor's top one, that cover x.
bool lower_row_at(const std::vector<Line>& lines, int x) {
    for (const Line& l : lines)
        if (l.kind == "OBJ_0_SOLID" && l.y == 450 && l.x <= x && x < l.x + 50 * l.cells) return true;
    return false;
}

TEST(CourseVehicles, TheVoidersFloorIsOneBlockDeepUntilItsSpikesUnderTheFloorEnd) {
    std::string room;
    for (const std::string& r : every_level_room()) {
        const LevelPlan plan = level_plan(r);
        if (plan.free_movement || !(plan.pack->elements & VOIDER)) continue;
        const std::vector<Vehicle> laid = vehicles_laid(course_of(r).text);
        if (std::find(laid.begin(), laid.end(), Vehicle::voider) != laid.end()) room = r;
        if (!room.empty()) break;
    }
    ASSERT_FALSE(room.empty()) << "no level lays the voider";
    SCOPED_TRACE(room);
    const std::vector<Line> lines = instances(course_of(room).text);
    int portal = -1, last_hanging = -1;
    for (const Line& l : lines)
        if (l.kind == "OBJ_VOIDER_PORTAL" && portal < 0) portal = l.x;
    ASSERT_GE(portal, 0);
    // The spikes hanging under the floor, in the 50 px above the room's lower edge.
    int hanging = 0;
    for (const Line& l : lines)
        if (l.kind == "OBJ_25_HAZARD" && l.y == 450 && l.x > portal) {
            ++hanging;
            EXPECT_FALSE(lower_row_at(lines, l.x)) << "a block of the lower row over the spike at " << l.x;
            last_hanging = std::max(last_hanging, l.x);
        }
    EXPECT_GE(hanging, 2);
    EXPECT_FALSE(lower_row_at(lines, portal + 100)) << "one block deep from the portals on";
    // Just past the last spike the lower row is back: a voider that ran on under the floor
    // meets its face.
    EXPECT_TRUE(lower_row_at(lines, last_hanging + 100));
    EXPECT_TRUE(lower_row_at(lines, portal - 100)) << "two blocks deep before the section";
}

}  // namespace
}  // namespace ritmo
