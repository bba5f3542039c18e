/*
 * Turns control bytes into visible escapes and cuts a line into words that are views of the
 * caller's text, so that text must outlive them.
 */
#include "engine/io/text_lines.h"

#include <cstdio>

namespace ritmo {

std::string printable_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and count as below
        // 0x20.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string_view> split_words(std::string_view line, std::size_t max_words) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::vector<std::string_view> words;
    std::size_t i = 0;
    // With max_words 3, "a b c d" leaves this loop after "a" and "b"; the tail step adds "c d".
    while (i < line.size() && (max_words == 0 || words.size() + 1 < max_words)) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        // Trailing blanks leave j equal to i, so no empty word is added.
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
