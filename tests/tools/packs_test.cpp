// The level generator's packs: every level row names a pack of tools/packs.def, and a
// level's plan is its row's pack, its place among the pack's rows and its coins.
#include "tools/packs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/state/levels.h"

namespace ritmo {
namespace {

TEST(Packs, EveryLevelRowNamesAPackAndEveryPackHasLevels) {
    std::set<std::string> names;
    for (const Pack& p : packs()) names.insert(p.name);
    std::map<std::string, int> levels_of;
    for (const LevelRow& r : levels()) {
        EXPECT_TRUE(names.count(r.pack)) << r.room << ": " << r.pack;
        ++levels_of[r.pack];
    }
    for (const std::string& name : names) EXPECT_GT(levels_of[name], 0) << name;
}

TEST(Packs, APlanTakesItsRowsPackPlaceAndCoins) {
    struct Case { const char* room; const char* pack; int position, count; bool coins; };
    const Case cases[] = {
        {"QL_WILDFIRE", "classic", 0, 10, false}, {"NIVEL_05", "classic", 9, 10, false},
        {"LVL_DORADO_03", "gold", 2, 5, true},    {"LVL_01_WORLD_08", "hard", 0, 1, false},
        {"R_BR_01", "br", 0, 39, false},          {"QL_OMNITRIX", "special", 1, 6, false},
        {"R_STORY_01", "story", 0, 1, false},     {"R_SW_05", "sw", 4, 5, false},
    };
    for (const Case& c : cases) {
        const LevelPlan plan = level_plan(c.room);
        ASSERT_NE(plan.pack, nullptr) << c.room;
        EXPECT_EQ(std::string(plan.pack->name), c.pack) << c.room;
        EXPECT_EQ(plan.position, c.position) << c.room;
        EXPECT_EQ(plan.count, c.count) << c.room;
        EXPECT_EQ(plan.coins, c.coins) << c.room;
    }
}

}  // namespace
}  // namespace ritmo
