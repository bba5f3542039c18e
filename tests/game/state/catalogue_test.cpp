// The level browser's catalogue: its 100 entries in their categories and groups, and the
// rooms they enter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "game/state/assets.h"
#include "game/state/catalogue.h"

namespace ritmo {
namespace {

// Walks the expected index runs of each category, looks up every index through catalogue_entry and
// checks its group. The runs do not overlap, so 100 hits together with a catalogue size of 100
// leave no room for an entry outside them.
TEST(Catalogue, HoldsItsGroupsAsRunsOfIndices) {
    struct Group { int category, group, first, last; };
    const Group groups[] = {
        {1, 1, 1, 9},     {1, 2, 11, 19},   {1, 3, 21, 29},   {1, 4, 31, 39},   {1, 5, 41, 49},
        {2, 1, 51, 72},   {2, 2, 75, 77},   {2, 3, 80, 89},   {2, 4, 91, 93},
        {3, 1, 101, 105}, {3, 2, 111, 115}, {3, 3, 121, 123}, {3, 4, 131, 134},
    };
    std::size_t entries = 0;
    for (const Group& g : groups) {
        for (int i = g.first; i <= g.last; ++i) {
            const CatalogueEntry* e = catalogue_entry(g.category, i);
            ASSERT_TRUE(e) << g.category << "/" << i;
            EXPECT_EQ(e->group, g.group) << i;
            ++entries;
        }
    }
    EXPECT_EQ(entries, 100u);
    EXPECT_EQ(catalogue().size(), 100u);
    // These must all miss: indices in the gaps between runs, index 51, which exists but under
    // category 2, and a category that does not exist.
    for (auto [category, index] : {std::pair{1, 10}, {1, 51}, {2, 73}, {2, 90}, {3, 106}, {3, 130}, {4, 1}})
        EXPECT_FALSE(catalogue_entry(category, index)) << category << "/" << index;
}

TEST(Catalogue, EachEntryEntersItsRoom) {
    const std::map<int, std::string> some = {
        {1, "QL_LULLABY"},  {12, "QL_NEVER"},       {15, "QL_HYMBER"},   {26, "QL_HALLOWEEN"},
        {31, "QL_HEDDY"},   {44, "QL_REANIMATION"}, {49, "QL_FREEDOM"},  {101, "QL_WILDFIRE"},
        {115, "DN_MEDUSA"}, {123, "SP_CURE"},       {132, "QL_HALLOWEEN_2"}, {134, "QL_PARTY_TIME"},
    };
    for (const CatalogueEntry& e : catalogue()) {
        // Category 2 builds its room name from the index, so entry 51 enters BR_NIVEL_51. The map
        // spot-checks other entries by index alone, which works because no index is shared between
        // categories.
        if (e.category == 2) { EXPECT_EQ(e.room, "BR_NIVEL_" + std::to_string(e.index)); }
        if (auto it = some.find(e.index); it != some.end()) { EXPECT_EQ(e.room, it->second); }
        EXPECT_GE(game_assets().rooms.find(e.room), 0) << e.room << " has a room file";
    }
}

}  // namespace
}  // namespace ritmo
