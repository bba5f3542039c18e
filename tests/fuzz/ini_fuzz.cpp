// Any bytes as an INI file. Reading it, writing it and reading that again gives the same
// sections, keys and values, and writing once more gives the same text. A key set through
// the writer under names the writer accepts reads back with its value, whatever the value
// holds, and leaves every other key as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/ini.h"
#include "tests/fuzz/fuzz_support.h"

using namespace ritmo;

namespace {

// b must hold what a holds, skipping the one key `except` names (section, key).
void same_document(const IniDocument& a, const IniDocument& b, std::string_view what,
                   const std::string* except_section = nullptr, const std::string* except_key = nullptr) {
    const auto sections = a.sections();
    for (const std::string& s : sections) {
        fuzz::check(b.has_section(s), what, [&] { return "section lost: [" + fuzz::shown(s) + "]"; });
        for (const std::string& k : a.keys(s)) {
            if (except_section && *except_section == s && *except_key == k) continue;
            fuzz::check(b.has_key(s, k), what, [&] { return "key lost: " + fuzz::where(s, k); });
            fuzz::check(fuzz::same_value(a, b, s, k), what, [&] {
                return "value changed: " + fuzz::where(s, k) + " was " + fuzz::shown(a.raw(s, k).value_or("")) +
                       ", now " + fuzz::shown(b.raw(s, k).value_or(""));
            });
            // The number readers take the newest copy that reads as one, so a junk last copy
            // must not cost the key its number.
            fuzz::check(a.number(s, k) == b.number(s, k), what, [&] { return "number changed: " + fuzz::where(s, k); });
        }
    }
}

void same_names(const IniDocument& a, const IniDocument& b, std::string_view what) {
    fuzz::check(a.sections() == b.sections(), what, [] { return "the sections differ or stand in another order"; });
    for (const std::string& s : a.sections())
        fuzz::check(a.keys(s) == b.keys(s), what,
                    [&] { return "the keys of [" + fuzz::shown(s) + "] differ or stand in another order"; });
}

std::string_view line_of(std::string_view text, std::size_t n) {
    for (; n > 0; --n) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) return {};
        text.remove_prefix(nl + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::keep_stderr();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const IniDocument first = IniDocument::parse(text);
    const std::string written = first.serialise();
    const IniDocument second = IniDocument::parse(written);
    same_names(first, second, "read, write, read keeps the names");
    same_document(first, second, "read, write, read keeps the values");
    fuzz::check(second.serialise() == written, "writing what was written and read back gives the same text");

    // One key set through the writer: names from the first two lines, the whole input as
    // its value, so every byte and every line break is tried in a value.
    const std::string section(line_of(text, 0)), key(line_of(text, 1));
    const std::string value(text);
    IniDocument edited = first;
    edited.set_raw(section, key, value);
    const IniDocument reread = IniDocument::parse(edited.serialise());
    if (IniDocument::valid_section_name(section) && IniDocument::valid_key_name(key)) {
        fuzz::check(reread.raw(section, key) == value, "a key the writer accepts reads back with its value",
                    [&] { return fuzz::where(section, key); });
        same_document(first, reread, "setting one key leaves the others alone", &section, &key);
    } else {
        fuzz::check(edited.serialise() == written, "a refused name changes nothing",
                    [&] { return fuzz::where(section, key); });
    }
    return 0;
}
