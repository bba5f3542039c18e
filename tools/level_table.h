// tools/level_table.h
// The table of levels as the generator keeps it beside the inputs it proves: a head that
// names the columns and a row a level, each a line of cells between bars. A run of some
// rooms puts their rows in place of their old ones and keeps the other rooms' rows, so
// the table always tells the levels the folder holds; the tests hold the committed levels
// to it without playing the automatic player again.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ritmo {

// Where a data folder keeps its table of levels: beside the inputs, whose figures it
// tells (the players' build leaves the inputs out, and the table with them).
std::string level_table_path(const std::string& data);

// The cells of one line between its bars, each without the spaces about it.
std::vector<std::string> table_cells(const std::string& line);

// The table's text: `head`, then in `order` the row of every room that `rows` gives or,
// failing that, that `old` holds under the same head (a table with another head has other
// columns, and its rows are dropped). Rooms out of `order` are left out.
std::string merged_level_table(const std::string& head, const std::string& old,
                               const std::map<std::string, std::string>& rows, const std::vector<std::string>& order);

// A table read back: the cell of a room under a column that its head names.
class LevelTable {
public:
    explicit LevelTable(const std::string& text);

    bool has(const std::string& room) const { return rows_.count(room) > 0; }
    // "" for a room or a column the table does not have.
    std::string cell(const std::string& room, const std::string& column) const;
    // The rooms in the table's order.
    const std::vector<std::string>& rooms() const { return order_; }

private:
    std::vector<std::string> columns_, order_;
    std::map<std::string, std::vector<std::string>> rows_;
};

}  // namespace ritmo
