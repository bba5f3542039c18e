// The INI text model on its own: what a file reads as, what it writes back, and the
// numbers' text form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ini.h"

using namespace std::string_literals;

namespace ritmo {
namespace {

using Names = std::vector<std::string>;

// Exercises the INI model and its number functions on strings in memory, with no file involved.
// Tests parse a text or build a document with set_raw, query it, and often serialise it and parse
// the result again. What ties them together is stability over repeated saves: names, values and
// order must survive the trip, and a second write must give the same text as the first. The number
// tests hold format_real and parse_real to the same standard, so that a finite value written by
// one is read back exactly by the other.
TEST(IniDocument, ReadsWhatHandsAndOtherProgramsWrite) {
    struct Case {
        const char* what;
        // A std::string rather than a const char*, so the row with NUL bytes keeps what follows
        // the first of them.
        std::string text, section, key, value;
    };
    // The rows fix how lenient reading is. Spaces and tabs around names and values go, but quotes
    // protect those inside them. The first '=' splits a line, so k=x=y gives x=y. A header that
    // lost its ']' still opens its section, as "[b" does. A backslash before a letter that forms
    // no escape stays, so C:\games\x is unchanged.
    const Case cases[] = {
        {"plain", "[a]\nk=v\n", "a", "k", "v"},
        {"spaces around names and value", "[ a ]\n  k  =  v w  \n", "a", "k", "v w"},
        {"tabs", "[a]\n\tk\t=\tv\t\n", "a", "k", "v"},
        {"quoted value", "[a]\nk=\"v w\"\n", "a", "k", "v w"},
        {"quotes keep inner spaces", "[a]\nk=\"  v  \"\n", "a", "k", "  v  "},
        {"lone quote is text", "[a]\nk=\"\n", "a", "k", "\""},
        {"CRLF", "[a]\r\nk=v\r\nj=w\r\n", "a", "j", "w"},
        {"lone CR line ends", "[a]\rk=v\rj=w", "a", "j", "w"},
        {"no final newline", "[a]\nk=v", "a", "k", "v"},
        {"byte-order mark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        {"marks of two saves", "\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        {"marks before a key", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFk=v\n", "", "k", "v"},
        {"mark after a junk first line", "junk\n\xEF\xBB\xBFk=v\n", "", "k", "v"},
        {"mark where a joined file began", "[a]\nk=1\n\xEF\xBB\xBF[b]\nk=v\n", "b", "k", "v"},
        {"blank lines", "\n\n[a]\n\n\nk=v\n\n", "a", "k", "v"},
        {"line without '=' skipped", "[a]\nnonsense\nk=v\n", "a", "k", "v"},
        {"key before any section", "k=v\n[a]\nj=w\n", "", "k", "v"},
        {"empty value", "[a]\nk=\n", "a", "k", ""},
        {"'=' inside the value", "[a]\nk=x=y\n", "a", "k", "x=y"},
        {"';' inside the value", "[a]\nk=x;y\n", "a", "k", "x;y"},
        {"dots and brackets in the key", "[vantor]\nglobal.winner[01]=1\n", "vantor", "global.winner[01]", "1"},
        {"later duplicate wins", "[a]\nk=1\nk=2\n", "a", "k", "2"},
        {"repeated section is one", "[a]\nk=1\n[b]\nx=0\n[a]\nj=2\n", "a", "j", "2"},
        {"text after the header's ']'", "[a] ; note\nk=v\n", "a", "k", "v"},
        {"header cut short", "[a]\nk=1\n[b\nk=2", "b", "k", "2"},
        {"value cut short", "[a]\nk=1\nj=12", "a", "j", "12"},
        {"NUL bytes before a good line", "[a]\n\0\0\0junk\nk=v\n"s, "a", "k", "v"},
        {"binary junk between good lines", "[a]\n\x01\xff\xfe\x80=\x9c\n\xc3\x28\nk=v\n", "a", "k", "v"},
        {"unknown escape kept", "[a]\nk=C:\\games\\x\n", "a", "k", "C:\\games\\x"},
    };
    for (const Case& c : cases) {
        IniDocument d = IniDocument::parse(c.text);
        // raw gives an optional, so a key that was not found fails here even in the row that
        // expects an empty value.
        EXPECT_EQ(d.raw(c.section, c.key), c.value) << c.what;
    }
}

TEST(IniDocument, ADuplicateKeyKeepsItsFirstPlace) {
    IniDocument d = IniDocument::parse("[a]\nx=1\ny=2\nx=3\n");
    EXPECT_EQ(d.keys("a"), (Names{"x", "y"}));
    // The value comes from the third line and the place from the first, and one x line is written.
    // Both copies are numbers, so the later one serves as text and as number alike.
    EXPECT_EQ(d.serialise(), "[a]\nx=3\ny=2\n");
}

TEST(IniDocument, KeysBeforeAnySectionStayAtTheTop) {
    IniDocument d = IniDocument::parse("; notes\n[a]\nk=1\n");
    EXPECT_FALSE(d.has_section(""));   // a comment alone does not make a section
    // Section "" has no header of its own. Its keys must be written above [a], or they would read
    // back as keys of a.
    d.set_raw("", "top", "t");
    EXPECT_TRUE(d.has_section(""));
    EXPECT_EQ(d.sections(), (Names{"", "a"}));
    EXPECT_EQ(d.serialise(), "; notes\ntop=t\n[a]\nk=1\n");
    EXPECT_EQ(IniDocument::parse(d.serialise()).raw("", "top"), "t");
}

TEST(IniDocument, UnknownSectionsKeysAndCommentsSurviveInOrder) {
    const std::string text =
        "; written by an older version\n"
        "[zeta]\nb=2\na=1\n"
        "# progress\n"
        "[alpha]\nlevel=3\nunknown.thing[7]=keep me\n"
        "[empty]\n";
    IniDocument d = IniDocument::parse(text);
    EXPECT_EQ(d.serialise(), text);

    // A changed key keeps its line, a new key goes to the end of its section, and a new section
    // goes to the end of the file.
    d.set_raw("alpha", "level", "4");
    d.set_raw("alpha", "added", "x");
    d.set_raw("new", "k", "v");
    // A comment belongs to the section above it, so "# progress" is the last line of zeta and c=3
    // lands below it, just before [alpha].
    d.set_raw("zeta", "c", "3");
    EXPECT_EQ(d.sections(), (Names{"zeta", "alpha", "empty", "new"}));
    EXPECT_EQ(d.serialise(),
              "; written by an older version\n"
              "[zeta]\nb=2\na=1\n"
              "# progress\n"
              "c=3\n"
              "[alpha]\nlevel=4\nunknown.thing[7]=keep me\nadded=x\n"
              "[empty]\n"
              "[new]\nk=v\n");
}

TEST(IniDocument, DeletesKeysAndSections) {
    IniDocument d = IniDocument::parse("[a]\nx=1\ny=2\nz=3\n[b]\nk=v\n[c]\nq=0\n");
    EXPECT_TRUE(d.delete_key("a", "y"));
    // Deleting what is not there, whether the key or its whole section, returns false and changes
    // nothing.
    EXPECT_FALSE(d.delete_key("a", "y"));
    EXPECT_FALSE(d.delete_key("nope", "x"));
    EXPECT_TRUE(d.delete_section("b"));
    EXPECT_FALSE(d.delete_section("b"));
    EXPECT_FALSE(d.has_key("a", "y"));
    EXPECT_FALSE(d.has_section("b"));
    // Lookups after a delete still find what moved up.
    EXPECT_EQ(d.raw("a", "z"), "3");
    // c moved from third section to second, as z moved from third key to second, so a position
    // remembered from before the deletes would miss it.
    EXPECT_EQ(d.raw("c", "q"), "0");
    EXPECT_EQ(d.serialise(), "[a]\nx=1\nz=3\n[c]\nq=0\n");
}

// A level file holds thousands of keys in a section; its text is gone by the time the
// keys are read, and a copy of the document is changed on its own.
TEST(IniDocument, AFileOfManyKeysReadsOnItsOwnTextAndCopiesStandApart) {
    constexpr int entries = 5000;
    // Held by pointer so that reset() ends the text's life before a key is read; a document
    // keeping views into it would then read freed memory.
    auto text = std::make_unique<std::string>("; level\n[posx]\n");
    for (int i = 0; i < entries; ++i) *text += std::to_string(i) + "=" + std::to_string(i * 50) + "\n";
    *text += "7=again\n[name]\nn=\"  a\\nb  \"\n";
    IniDocument d = IniDocument::parse(*text);
    text.reset();

    // Taken before the changes below, so storage shared between the two would let the deletes show
    // up in the copy.
    IniDocument copy = d;
    d.set_raw("name", "n", "changed");
    constexpr int every = 50;   // deleted: 0, 50, 100 ... 4950
    for (int i = 0; i < entries; i += every) ASSERT_TRUE(d.delete_key("posx", std::to_string(i)));

    EXPECT_EQ(copy.raw("name", "n"), "  a\nb  ");
    EXPECT_EQ(copy.raw("posx", "7"), "again");
    EXPECT_EQ(copy.number("posx", "4998"), 4998 * 50);
    EXPECT_EQ(copy.keys("posx").size(), std::size_t{entries});
    EXPECT_EQ(d.raw("name", "n"), "changed");
    EXPECT_FALSE(d.has_key("posx", "4950"));
    EXPECT_EQ(d.raw("posx", "4999"), std::to_string(4999 * 50));
    const Names kept = d.keys("posx");
    // 5000 / 50 = 100 keys were deleted, which leaves 4900. Key 0 is among them, so 1 comes first;
    // 4999 is no multiple of 50 and stays last.
    ASSERT_EQ(kept.size(), std::size_t{entries - entries / every});
    EXPECT_EQ(kept.front(), "1");
    EXPECT_EQ(kept.back(), "4999");
    // Key 7 reads as 350 on one line and "again" on a later one, so this also takes a key with two
    // readings through a write.
    EXPECT_EQ(IniDocument::parse(copy.serialise()).serialise(), copy.serialise());
}

TEST(IniDocument, LookupIsExactText) {
    // As numbers 01 and 1 would be the same index. Keys are compared as text, letter case
    // included, so both live side by side in one section.
    IniDocument d = IniDocument::parse("[Vantor]\nglobal.winner[01]=1\nglobal.winner[1]=2\n");
    EXPECT_EQ(d.raw("Vantor", "global.winner[01]"), "1");
    EXPECT_EQ(d.raw("Vantor", "global.winner[1]"), "2");
    EXPECT_FALSE(d.raw("vantor", "global.winner[01]"));
    EXPECT_FALSE(d.raw("Vantor", "global.winner"));
    EXPECT_FALSE(d.raw("Vantor", "Global.winner[01]"));
}

TEST(IniDocument, AKeyWhoseLaterCopyIsJunkKeepsItsNumberThroughAWrite) {
    // Text and number are looked up apart: raw takes the last copy, number the last copy that is a
    // number. So k is "junk" and 5, and n is "x" and 2, not 1. Writing just the last copy would
    // lose the 5 and the 2. No copy of w is a number, so its last text is enough.
    IniDocument d = IniDocument::parse("[s]\nk=5\nj=1\nk=junk\nn=1\nn=2\nn=x\nw=a\nw=b\n");
    d.set_raw("s", "other", "1");   // a writer touching another key
    IniDocument back = IniDocument::parse(d.serialise());
    EXPECT_EQ(back.number("s", "k"), 5);
    EXPECT_EQ(back.raw("s", "k"), "junk") << "text still reads the later copy";
    EXPECT_EQ(back.number("s", "n"), 2);
    EXPECT_EQ(back.raw("s", "w"), "b");
    // A key that needs both readings kept is still listed once, at the place of its first copy.
    EXPECT_EQ(back.keys("s"), (Names{"k", "j", "n", "w", "other"}));
    EXPECT_EQ(back.serialise(), d.serialise()) << "and it stays so save after save";
}

TEST(IniDocument, UTF16WithItsMarkReadsAsText) {
    // What some editors save: UTF-16 with a byte-order mark, either byte order.
    const std::u16string text = u"[data]\r\nglobal.lenguaje=2\r\nname=Jos\u00e9 \U0001F600\r\nbad=\xd800x\r\n";
    for (bool little : {true, false}) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            // Splitting each unit by value gives the chosen byte order on a host of either order.
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        bytes += '\0';   // an odd byte at the end, as a cut file has
        IniDocument d = IniDocument::parse(bytes);
        EXPECT_EQ(d.number("data", "global.lenguaje"), 2) << little;
        // The last character lies above U+FFFF, so UTF-16 holds it as the pair D83D DE00. The two
        // must be joined before encoding, giving the four bytes F0 9F 98 80.
        EXPECT_EQ(d.raw("data", "name"), "Jos\xC3\xA9 \xF0\x9F\x98\x80") << little;
        // D800 is the first half of a pair with no second half after it. It becomes U+FFFD, the
        // bytes EF BF BD, and the x that follows is not swallowed.
        EXPECT_EQ(d.raw("data", "bad"), "\xEF\xBF\xBDx") << "a lone surrogate";
        // Six characters of header, one newline and the g make eight: the mark is gone and the
        // CRLF has become a single newline.
        EXPECT_EQ(d.serialise().substr(0, 8), "[data]\ng") << "written back as UTF-8";
    }
}

TEST(IniDocument, KeysAtTheTopOfTheFileReadBackAsWritten) {
    // Keys of section "" are written first, where reading looks for the marks of the
    // file's encoding: a key starting with the bytes of a UTF-16 mark must not turn the
    // file into UTF-16, nor a key after a junk first line lose its place.
    const std::string texts[] = {
        "junk\n\xFF\xFEk=1\n[s]\nj=2\n",
        "junk\n\xFE\xFFk=1\n",
        "junk\n\xEF\xBB\xBFk=1\n",
    };
    for (const std::string& text : texts) {
        const IniDocument d = IniDocument::parse(text);
        const IniDocument back = IniDocument::parse(d.serialise());
        // The second reading is compared with the first, not with a fixed text, so what counts is
        // that parse finds the same names and values after a write.
        EXPECT_EQ(back.sections(), d.sections()) << text;
        EXPECT_EQ(back.keys(""), d.keys("")) << text;
        for (const std::string& k : d.keys("")) EXPECT_EQ(back.raw("", k), d.raw("", k)) << text;
        EXPECT_EQ(back.serialise(), d.serialise()) << text;
    }
}

TEST(IniDocument, AnyTextValueReadsBackAndKeepsTheFileWhole) {
    // Written bare, many of these would change the file or themselves. "[a]\nk=stolen" would open
    // a section and set a key in it, the padded value would lose its spaces, and the quoted one
    // its quotes. A backslash has to be escaped as well, or the two characters \n would come back
    // as a newline.
    const std::string values[] = {
        "line one\nline two",
        "carriage\rreturn",
        "windows\r\nend",
        "[section]",
        "[a]\nk=stolen",
        "back\\slash",
        "\\n is not a newline here",
        "  padded  ",
        "\"quoted\"",
        "\"",
        "trailing \\",
        "; not a comment",
        "k=v",
        "",
        "tab\tinside",
        "nul\0inside"s,
        "\n",
    };
    IniDocument d;
    for (std::size_t i = 0; i < std::size(values); ++i) d.set_raw("s", "k" + std::to_string(i), values[i]);
    // A plain key after the awkward ones shows whether a value ran on into the lines below it.
    d.set_raw("s", "last", "end");
    IniDocument back = IniDocument::parse(d.serialise());
    // A value that leaked out as a header would add a section here, and one that leaked out as a
    // key would raise the count below.
    EXPECT_EQ(back.sections(), (Names{"s"}));
    EXPECT_EQ(back.keys("s").size(), std::size(values) + 1);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back.raw("s", "k" + std::to_string(i)), values[i]) << "value " << i;
    }
    EXPECT_EQ(back.raw("s", "last"), "end");
    // Writing what was read gives the same text: nothing drifts over save after save.
    EXPECT_EQ(back.serialise(), d.serialise());
}

TEST(IniDocument, RefusesNamesThatWouldChangeTheFile) {
    struct Case {
        std::string section, key;
    };
    // Each name would read back as something else. A ']' ends the header early, a line break
    // splits the line, and outer spaces are trimmed away. An '=' in a key moves the split, a
    // leading '[' makes the line a header, and a leading ';' or '#' makes it a comment.
    const Case refused[] = {
        {"a]b", "k"}, {"a\nb", "k"}, {"a\rb", "k"}, {" a", "k"}, {"a ", "k"},
        {"s", "k=v"}, {"s", "k\nv"}, {"s", "k\r"}, {"s", ""}, {"s", " k"}, {"s", "k\t"},
        {"s", "[k"}, {"s", ";k"}, {"s", "#k"},
        // Reading strips byte-order marks from the start of a line.
        {"", "\xEF\xBB\xBFk"}, {"s", "\xEF\xBB\xBFk"},
    };
    IniDocument d = IniDocument::parse("[s]\nkeep=1\n");
    const std::string before = d.serialise();
    for (const Case& c : refused) {
        d.set_raw(c.section, c.key, "x");
        EXPECT_FALSE(d.has_key(c.section, c.key)) << "[" << c.section << "] " << c.key;
    }
    // The whole text is compared, so a refused key must not leave its new section behind either,
    // such as the one for "a]b".
    EXPECT_EQ(d.serialise(), before);

    d.set_raw("s", "global.winner[01]", "1");
    // Refusal goes by where a character stands: '[' inside a section name and ']' inside a key are
    // read back correctly.
    d.set_raw("a[b", "k]", "2");
    EXPECT_EQ(IniDocument::parse(d.serialise()).raw("s", "global.winner[01]"), "1");
    EXPECT_EQ(IniDocument::parse(d.serialise()).raw("a[b", "k]"), "2");
}

TEST(IniNumbers, FormatsTheShortestExactText) {
    struct Case {
        double v;
        const char* text;
    };
    // Shortest means the fewest digits that still read back: 0.1, not 0.10000000000000001.
    // Negative zero loses its sign. NaN and the infinities become 0, since parse_real refuses
    // their names and the key would be left without a number.
    const Case cases[] = {
        {60, "60"},       {0.25, "0.25"}, {0.1, "0.1"},      {1, "1"},
        {-3, "-3"},       {0, "0"},       {-0.0, "0"},       {1e100, "1e+100"},
        {-2.5, "-2.5"},   {1e-7, "1e-07"}, {123456, "123456"}, {30, "30"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(format_real(v), text) << v;
}

TEST(IniNumbers, EveryFiniteValueReadsBackExactly) {
    // The hard cases for a decimal round trip: 0.1 + 0.2 needs 17 digits, 0.30000000000000004, and
    // denorm_min lies where C conversions may report underflow although the result is usable.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already rounded
    // when the test begins.
    const double values[] = {
        1.0 / 3.0, 2.0 / 3.0, 0.1 + 0.2, 1e100, 1e-100, -1e-300, 123456789.123456789,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::epsilon(), 9007199254740993.0, 4.35,
    };
    for (double v : values) {
        std::optional<double> back = parse_real(format_real(v));
        ASSERT_TRUE(back) << format_real(v);
        EXPECT_EQ(*back, v) << format_real(v);
    }
}

TEST(IniNumbers, ReadsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        // An empty optional means refused, which keeps text that is no number apart from a real 0.
        std::optional<double> v;
    };
    // Outer spaces are allowed, but the rest must be a number to its last character: 5abc does not
    // give 5, nor 0,5 give 0. Hex, nan and inf are refused although C's strtod takes them, and so
    // is 1e999, which overflows to infinity.
    const Case cases[] = {
        {"60", 60},     {"0.5", 0.5},   {" 0.25 ", 0.25}, {"-3", -3},    {"+4", 4},
        {"1e3", 1000},  {"1E-2", 0.01}, {".5", 0.5},     {"5.", 5},     {"60.000000", 60},
        {"", {}},       {"   ", {}},    {"abc", {}},     {"5abc", {}},  {"0,5", {}},
        {"1 2", {}},    {"+-1", {}},    {"--1", {}},     {"nan", {}},   {"inf", {}},
        {"-inf", {}},   {"1e999", {}},  {"0x10", {}},    {"+", {}},     {"-", {}},
    };
    for (auto [text, v] : cases) EXPECT_EQ(parse_real(text), v) << "'" << text << "'";
}

}  // namespace
}  // namespace ritmo
