// The state dump's text quoting: whatever bytes a text holds, the JSON stays valid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/json.h"

using namespace std::string_literals;

namespace ritmo {
namespace {

// Passes byte strings to JsonWriter::quote and compares the entire result, outer quotes included.
// Well-formed UTF-8 goes through unchanged, quotes, backslashes and control characters are
// escaped, and malformed bytes turn into U+FFFD.
TEST(JsonText, BytesThatAreNotUTF8BecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";   // U+FFFD
    struct Case {
        const char* what;
        std::string text, quoted;
    };
    // A valid start cut short gives one replacement for all its bytes, as E2 82 does. Where the
    // second byte may not follow the first, each byte gets its own: ED A0 80 gives three.
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"escapes", "a\"b\\c\n\t\x01", "a\\\"b\\\\c\\n\\t\\u0001"},
        {"NUL", "a\0b"s, "a\\u0000b"},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a lone high byte", "\xff", r},
        {"a lone continuation byte", "a\x80z", "a" + r + "z"},
        {"cut short before the end", "\xE2\x82", r},
        {"cut short before ASCII", "\xF0\x9F\x98x", r + "x"},
        {"overlong", "\xC0\xAF", r + r},
        {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"highest", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonWriter::quote(c.text), "\"" + c.quoted + "\"") << c.what;
}

}  // namespace
}  // namespace ritmo
