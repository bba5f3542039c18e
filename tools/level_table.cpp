/*
 * Splits, merges and reads back a table held as text, one row a line. Both the merge and
 * LevelTable take lines apart with table_cells and know a row by its first cell. The merge carries
 * kept rows over as whole lines, unchanged, while LevelTable stores their cells and finds one by
 * its column's position in the head.
 */
#include "tools/level_table.h"

#include <algorithm>
#include <sstream>

namespace ritmo {

namespace {

// The head's lines: the columns' names and the line under them.
constexpr int head_lines = 2;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The room a row is of: its first cell.
std::string room_of(const std::string& line) {
    const std::vector<std::string> cells = table_cells(line);
    return cells.empty() ? "" : cells.front();
}

}  // namespace

std::string level_table_path(const std::string& data) { return data + "/replays/levels.md"; }

std::vector<std::string> table_cells(const std::string& line) {
    std::vector<std::string> out;
    // Each closing bar also opens the next cell: "| a | b |" gives "a" and "b". Text outside the
    // outer bars is dropped, and a line with fewer than two bars gives no cells.
    std::size_t at = line.find('|');
    while (at != std::string::npos) {
        const std::size_t next = line.find('|', at + 1);
        if (next == std::string::npos) break;
        std::string cell = line.substr(at + 1, next - at - 1);
        const std::size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        // A blank cell stays as "", so the cells after it keep their columns.
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        at = next;
    }
    return out;
}

std::string merged_level_table(const std::string& head, const std::string& old,
                               const std::map<std::string, std::string>& rows, const std::vector<std::string>& order) {
    std::map<std::string, std::string> kept;
    const std::vector<std::string> old_lines = lines_of(old), head_of = lines_of(head);
    // The size is checked first because std::equal reads as many old lines as the head has.
    const bool same_head = old_lines.size() >= head_of.size() &&
                           std::equal(head_of.begin(), head_of.end(), old_lines.begin());
    if (same_head)
        for (std::size_t i = head_of.size(); i < old_lines.size(); ++i) kept[room_of(old_lines[i])] = old_lines[i];
    // The head has to end in a newline, or the first row would run on from its last line.
    std::string text = head;
    for (const std::string& room : order) {
        auto made = rows.find(room);
        if (made != rows.end()) text += made->second + "\n";
        else if (auto at = kept.find(room); at != kept.end()) text += at->second + "\n";
    }
    return text;
}

LevelTable::LevelTable(const std::string& text) {
    const std::vector<std::string> lines = lines_of(text);
    if (lines.empty()) return;
    columns_ = table_cells(lines.front());
    for (std::size_t i = head_lines; i < lines.size(); ++i) {
        std::vector<std::string> cells = table_cells(lines[i]);
        // A room's first row wins here, whereas the merge keeps the last of an old table's
        // duplicates.
        if (cells.empty() || rows_.count(cells.front())) continue;
        order_.push_back(cells.front());
        rows_[cells.front()] = std::move(cells);
    }
}

std::string LevelTable::cell(const std::string& room, const std::string& column) const {
    const auto row = rows_.find(room);
    const auto at = std::find(columns_.begin(), columns_.end(), column);
    if (row == rows_.end() || at == columns_.end()) return "";
    const std::size_t i = static_cast<std::size_t>(at - columns_.begin());
    // A row may hold fewer cells than the head names.
    return i < row->second.size() ? row->second[i] : "";
}

}  // namespace ritmo
