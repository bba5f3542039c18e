/*
 * Turns each clip's text file into pages, keeps the results in one table and hands them out by
 * clip and language. load_story_dialogue fills that table; until it has run, clip_pages gives
 * empty lists. A line must pass the UTF-8 check and the escape reading before it becomes a page.
 * The counting and cutting helpers all step by sequence_length and take a malformed byte as one
 * character, so their positions agree and they end on bad text too.
 */
#include "game/story/dialogue.h"

#include <array>
#include <cstdio>

#include "engine/base/real.h"
#include "engine/io/files.h"

namespace ritmo {

namespace {

// Length of the UTF-8 sequence that starts at s[i], 0 when it is not a well-formed one
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t sequence_length(std::string_view s, std::size_t i) {
    // Through unsigned char, because a plain char may be signed and a byte such as 0xC3 would then
    // pass the test for below 0x80.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned min = 0, cp = 0;
    // The lead byte's high bits give the length, and min is the smallest code point that needs it.
    // The bytes C3 A9 give n 2 and cp 3, then (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a text cut short.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // C0 80 decodes to 0, under its min of 0x80, so it is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Byte offset of the n-th code point (from 0) of a well-formed text; its size past the end.
std::size_t offset_of(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        const std::size_t len = sequence_length(s, i);
        i += len == 0 ? 1 : len;
    }
    return i < s.size() ? i : s.size();
}

// Bytes from 0x80 up pass, so the parts of a longer letter are not taken for controls. A tab is
// one, and is refused in a page.
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string hex_byte(unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", c);
    return buf;
}

// One page line's TEXT with its escapes read; false and `what` on a fault.
bool read_text(std::string_view raw, std::string& out, std::string& what) {
    // Going byte by byte is enough: in well-formed UTF-8 no byte of a longer sequence equals a
    // backslash or a control character.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (is_control(c)) {
            what = "a raw control character (byte 0x" + hex_byte(c) + ") in the text";
            return false;
        }
        if (c != '\\') {
            out += raw[i];
            continue;
        }
        // Tested before ++i steps onto the escape letter, so the read stays inside the line.
        if (i + 1 >= raw.size()) {
            what = "a backslash ends the line (write \\\\ for a backslash)";
            return false;
        }
        const char e = raw[++i];
        if (e == 'r') out += '\r';
        else if (e == 'n') out += '\n';
        else if (e == '\\') out += '\\';
        else {
            what = std::string("an unknown escape \\") + e + " (only \\r, \\n and \\\\ stand)";
            return false;
        }
    }
    return true;
}

// A local static is built at the first call, so its use does not hang on the order in which
// globals are set up.
std::array<ClipDialogue, story_clip_count>& story_dialogue() {
    static std::array<ClipDialogue, story_clip_count> clips;
    return clips;
}

}  // namespace

std::string utf8_fault(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = sequence_length(s, i);
        if (len == 0) return "bytes that are not UTF-8 (0x" + hex_byte(static_cast<unsigned char>(s[i])) + ")";
        i += len;
    }
    return {};
}

std::string text_fault(std::string_view s) {
    std::string what = utf8_fault(s);
    // The test of what skips the loop after a UTF-8 fault and ends it at the first control
    // character.
    for (std::size_t i = 0; i < s.size() && what.empty(); ++i)
        if (is_control(static_cast<unsigned char>(s[i])))
            what = "a raw control character (byte 0x" + hex_byte(static_cast<unsigned char>(s[i])) + ") in the text";
    return what;
}

int code_points(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const std::size_t len = sequence_length(s, i);
        i += len == 0 ? 1 : len;
    }
    return n;
}

std::string first_code_points(std::string_view s, int n) {
    return n <= 0 ? std::string() : std::string(s.substr(0, offset_of(s, n)));
}

std::string code_point_at(std::string_view s, int n) {
    if (n <= 0) return {};
    // The letter lies between two neighbouring offsets: in "aé" with n 2 they are 1 and 3, so both
    // bytes come out. Past the end both are the size and the result is empty.
    const std::size_t from = offset_of(s, n - 1), to = offset_of(s, n);
    return std::string(s.substr(from, to - from));
}

ClipDialogue parse_dialogue(std::string_view text, std::vector<DialogueProblem>& problems) {
    ClipDialogue clip;
    int number = 0;
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        // With no line feed left, end is npos and substr takes the rest, so a last line without
        // one still counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are passed over, so a problem's number matches
        // the line in the file.
        ++number;
        // The carriage return that some editors leave before the line feed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The blank test comes first, so front() is not called on an empty line. A ';' after a
        // space is no comment: that line has an empty tag and is reported.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == ';') {
            if (text.empty()) break;
            continue;
        }
        std::string what = utf8_fault(line);
        const std::size_t blank = line.find(' ');
        const std::string_view tag = line.substr(0, blank);
        std::string page;
        // A bare "es" is refused here, which also keeps blank + 1 below from wrapping round to 0.
        // "es " with nothing after it gives an empty page.
        if (what.empty() && (blank == std::string_view::npos || (tag != "es" && tag != "en")))
            what = "unknown tag \"" + std::string(tag) + "\" (a page line starts with \"es \" or \"en \")";
        // The result can be ignored: a fault fills what, and the page, perhaps half read, is then
        // dropped.
        if (what.empty()) read_text(line.substr(blank + 1), page, what);
        if (!what.empty()) problems.push_back({number, what});
        else (tag == "es" ? clip.spanish : clip.english).push_back(std::move(page));
        if (text.empty()) break;
    }
    return clip;
}

ClipDialogue load_dialogue_file(const std::string& path, const std::string& label) {
    const std::optional<std::string> text = read_whole_file(path);
    if (!text) {
        std::fprintf(stderr, "%s: missing; its clip has no pages\n", label.c_str());
        return {};
    }
    std::vector<DialogueProblem> problems;
    ClipDialogue clip = parse_dialogue(*text, problems);
    for (const DialogueProblem& p : problems)
        std::fprintf(stderr, "%s:%d: %s\n", label.c_str(), p.line, p.what.c_str());
    return clip;
}

void load_story_dialogue(const std::string& data_folder) {
    for (int k = 1; k <= story_clip_count; ++k) {
        const std::string name = "story/clip_" + std::to_string(k) + ".txt";
        // Files count from 1 and the table from 0: clip_3.txt fills entry 2. The old entry is
        // replaced whole, so pointers to its pages do not outlive a second load.
        story_dialogue()[static_cast<std::size_t>(k - 1)] = load_dialogue_file(data_folder + "/" + name, "data/" + name);
    }
}

const std::vector<std::string>& clip_pages(int clip, double lenguaje) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    if (clip < 1 || clip > story_clip_count) return none;
    const ClipDialogue& d = story_dialogue()[static_cast<std::size_t>(clip - 1)];
    return real_eq(lenguaje, 1) ? d.spanish : d.english;
}

}  // namespace ritmo
