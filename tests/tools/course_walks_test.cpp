// The walks' courses: a walker stops at a block's face and may stand there as long as it
// likes, so the walk of the narrowest row (the hard level) lays a spike on the floor
// before every face its pieces raise, and runs of four spikes whose jump leaves the floor
// in the few steps before the first; the gentler walks leave their faces bare.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "tools/course.h"
#include "tools/packs.h"

namespace ritmo {
namespace {

constexpr int cell = 50, lower_row = 450;

// What a course's room file stands on its floor: the top of the floor in each column (a
// pit's column has none), and the spikes by column and top.
struct Floor {
    std::map<int, int> top;
    std::set<std::pair<int, int>> spikes;
};

Floor floor_of(const std::string& room_text) {
    Floor f;
    std::istringstream in(room_text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string statement, kind;
        int x = 0, y = 0;
        if (!(words >> statement >> kind >> x >> y) || statement != "instance") continue;
        int xscale = 1, yscale = 1;
        for (std::string option; words >> option;) {
            if (option.starts_with("xscale=")) xscale = std::stoi(option.substr(7));
            if (option.starts_with("yscale=")) yscale = std::stoi(option.substr(7));
        }
        if (kind == "OBJ_25_HAZARD") f.spikes.insert({x, y});
        // The floor's blocks reach the base floor's lower row; the ceiling's hang above.
        if (kind != "OBJ_0_SOLID" || y < 2 * cell || y >= lower_row || y + yscale * cell < lower_row) continue;
        for (int i = 0; i < xscale; ++i) {
            auto [it, fresh] = f.top.insert({x + i * cell, y});
            if (!fresh) it->second = std::min(it->second, y);
        }
    }
    return f;
}

struct Faces {
    int faces = 0, guarded = 0, runs_of_four = 0;
};

Faces faces_of(const std::string& room_text) {
    const Floor f = floor_of(room_text);
    Faces out;
    for (const auto& [x, top] : f.top) {
        const auto before = f.top.find(x - cell);
        if (before == f.top.end() || top >= before->second) continue;
        ++out.faces;
        out.guarded += f.spikes.count({x - cell, before->second - cell}) ? 1 : 0;
    }
    for (const auto& [x, y] : f.spikes) {
        int n = 1;
        while (f.spikes.count({x + n * cell, y})) ++n;
        out.runs_of_four += n == 4 && !f.spikes.count({x - cell, y}) ? 1 : 0;
    }
    return out;
}

TEST(CourseWalks, TheHardWalkGuardsEveryFaceAndTheGentlerWalksLeaveThemBare) {
    struct Case {
        const char* room;
        bool timed;
    };
    for (const Case& c : {Case{"LVL_01_WORLD_08", true}, Case{"LVL_DORADO_05", false}, Case{"LVL_01_WORLD_04", false}}) {
        for (int attempt : {0, 1}) {
            SCOPED_TRACE(std::string(c.room) + ", course " + std::to_string(attempt));
            CourseRequest r;
            r.room = c.room;
            r.plan = level_plan(c.room);
            r.attempt = attempt;
            r.scenery = false;
            const Faces f = faces_of(make_course(r).text);
            ASSERT_GT(f.faces, 3) << "its pieces raise the floor";
            if (c.timed) {
                EXPECT_EQ(f.guarded, f.faces) << "no face a walker could wait at";
                EXPECT_GE(f.runs_of_four, 1);
            } else {
                EXPECT_LT(f.guarded, f.faces) << "a gentler walk may wait at a face";
                EXPECT_EQ(f.runs_of_four, 0);
            }
        }
    }
}

}  // namespace
}  // namespace ritmo
