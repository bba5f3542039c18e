// tests/fuzz/fuzz_support.h
// What the fuzz harnesses share: a failed property that stops the run with a message, a
// scratch save folder, and a strict JSON check for the state dump.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ritmo {
class IniDocument;
}

namespace ritmo::fuzz {

// Reports the broken property and aborts, so the fuzzer keeps the input as a crash.
// The message goes to the standard error the harness found at its start: a run with
// -close_fd_mask=2 silences the game's own messages, not this one.
[[noreturn]] void fail(std::string_view property, std::string_view detail = {});

inline void check(bool ok, std::string_view property) {
    if (!ok) fail(property);
}
// The detail is made only when the property is broken: most checks pass, a million times.
template <class Detail>
    requires std::invocable<Detail>
void check(bool ok, std::string_view property, Detail&& detail) {
    if (!ok) fail(property, detail());
}

// Keeps a copy of the standard error for fail(); called from LLVMFuzzerInitialize.
void keep_stderr();

// A folder of this process, on a memory file system when there is one (every save is
// flushed to the disk), made the game's save folder.
const std::string& scratch_save_folder();
// Removes everything in it.
void clear_scratch_save_folder();
// Writes a file of the scratch folder as it is, without the game's own writer.
void put_file(const std::string& name, std::string_view contents);

// Whether the text is one JSON value (RFC 8259, strings in valid UTF-8), with an
// explanation when it is not.
bool valid_json(std::string_view text, std::string& why);

// The printable form of a text for a message: bytes outside ASCII as \xHH.
std::string shown(std::string_view text);
// "[section] key", printable.
std::string where(std::string_view section, std::string_view key);

// Whether b gives the key the value a gives it. A key whose last copy is not a number
// reads as the newest copy that is; a writer that stores that number in place of the
// junk keeps what the key means, so that counts as the same value too.
bool same_value(const IniDocument& a, const IniDocument& b, const std::string& section, const std::string& key);

}  // namespace ritmo::fuzz
