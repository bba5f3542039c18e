// engine/io/text_lines.h
// Walking the lines of a small text format (room files, input scripts) and splitting a
// line into blank-separated words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

// Calls f(line, number) for every line, numbered from 1, without its line break
// (a CRLF's carriage return included).
template <class F>
void for_each_line(std::string_view text, F&& f) {
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line, ++number);
    }
}

// Bytes from a file as they may stand in a message: control characters (and DEL) are
// written as \xNN, so that a file cannot move the cursor or recolour the player's
// terminal. Other bytes are kept.
std::string printable_text(std::string_view bytes);

// The words of a line, split at spaces and tabs. With max_words, the last word is the
// rest of the line as it stands (inner blanks kept).
std::vector<std::string_view> split_words(std::string_view line, std::size_t max_words = 0);

}  // namespace ritmo
