// The table of levels the generator keeps beside the inputs: a run of some rooms puts
// their rows in place of their old ones and keeps the rest, and the table reads back by
// room and column.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/level_table.h"

namespace ritmo {
namespace {

const std::string head = "| room | pack | taps |\n|---|---|---|\n";

TEST(LevelTable, ARunPutsItsRowsInPlaceOfTheirsAndKeepsTheRest) {
    const std::vector<std::string> order = {"A", "B", "C", "D"};
    const std::string old = head + "| A | story | 0.30 |\n| B | story | 0.40 |\n| GONE | story | 0.50 |\n";
    struct Case {
        const char* what;
        std::string old;
        std::map<std::string, std::string> rows;
        std::string merged;
    };
    const Case cases[] = {
        {"no table yet", "", {{"B", "| B | gold | 0.41 |"}}, head + "| B | gold | 0.41 |\n"},
        {"rows replaced and kept, in the rooms' order, a room no longer listed left out", old,
         {{"C", "| C | gold | 0.60 |"}, {"B", "| B | gold | 0.41 |"}},
         head + "| A | story | 0.30 |\n| B | gold | 0.41 |\n| C | gold | 0.60 |\n"},
        {"a table of other columns: its rows dropped", "| room | taps |\n|---|---|\n| A | 0.30 |\n",
         {{"D", "| D | hard | 1.10 |"}}, head + "| D | hard | 1.10 |\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(merged_level_table(head, c.old, c.rows, order), c.merged) << c.what;
}

TEST(LevelTable, ReadsACellByRoomAndColumn) {
    const LevelTable table(head + "| A | story | 0.30 |\n| B |  gold  | 0.41/0.40 |\n| C | short |\n");
    EXPECT_EQ(table.rooms(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(table.cell("B", "pack"), "gold");
    EXPECT_EQ(table.cell("B", "taps"), "0.41/0.40");
    EXPECT_EQ(table.cell("C", "taps"), "") << "a row short of the column";
    EXPECT_EQ(table.cell("A", "window"), "") << "a column the head does not name";
    EXPECT_EQ(table.cell("Z", "pack"), "");
    EXPECT_FALSE(table.has("Z"));
}

}  // namespace
}  // namespace ritmo
