/*
 * Translates between keys and their names through a table built from the same list as the enum, so
 * a key's value is its index in the table. Both lookups depend on that match.
 */
#include "engine/input/keys.h"

#include <array>
#include <cctype>
#include <string>

namespace ritmo {

namespace {
constexpr std::array<std::string_view, key_count> names = {
#define RITMO_KEY_NAME(name) #name,
    RITMO_KEYS(RITMO_KEY_NAME)
#undef RITMO_KEY_NAME
};
}  // namespace

std::string_view key_name(Key k) {
    const auto i = static_cast<std::size_t>(k);
    return i < names.size() ? names[i] : "none";
}

Key key_from_name(std::string_view name) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // An enumerator cannot start with a digit, so "7" is looked up as "n7".
    if (lower.size() == 1 && std::isdigit(static_cast<unsigned char>(lower[0]))) lower = "n" + lower;
    if (lower == "esc") return Key::escape;
    if (lower == "return") return Key::enter;
    // `delete` is a C++ keyword, hence the table's "delete_key", which the loop below also
    // accepts.
    if (lower == "delete" || lower == "del") return Key::delete_key;
    if (lower == "ctrl") return Key::control;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == lower) return static_cast<Key>(i);
    return Key::none;
}

}  // namespace ritmo
