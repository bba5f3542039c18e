#include "engine/io/text_lines.h"

namespace ritmo {

std::vector<std::string_view> split_words(std::string_view line, std::size_t max_words) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size() && (max_words == 0 || words.size() + 1 < max_words)) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    if (max_words != 0) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i < line.size()) words.push_back(line.substr(i));
    }
    return words;
}

}  // namespace ritmo
