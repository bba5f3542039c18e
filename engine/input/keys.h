// engine/input/keys.h
// The keys the game reads. Backends map their own key codes onto these.
#pragma once

#include <cstdint>
#include <string_view>

namespace ritmo {

#define RITMO_KEYS(X)                                                                              \
    X(none) X(a) X(b) X(c) X(d) X(e) X(f) X(g) X(h) X(i) X(j) X(k) X(l) X(m) X(n) X(o) X(p) X(q)   \
    X(r) X(s) X(t) X(u) X(v) X(w) X(x) X(y) X(z) X(n0) X(n1) X(n2) X(n3) X(n4) X(n5) X(n6) X(n7)   \
    X(n8) X(n9) X(space) X(enter) X(escape) X(backspace) X(tab) X(left) X(right) X(up) X(down)     \
    X(shift) X(control) X(alt) X(delete_key) X(home) X(end) X(f1) X(f2) X(f3) X(f4) X(f5) X(f6)   \
    X(f7) X(f8) X(f9) X(f10) X(f11) X(f12)

enum class Key : std::uint8_t {
#define RITMO_KEY_ENUM(name) name,
    RITMO_KEYS(RITMO_KEY_ENUM)
#undef RITMO_KEY_ENUM
};

inline constexpr int key_count = 0
#define RITMO_KEY_COUNT(name) +1
    RITMO_KEYS(RITMO_KEY_COUNT)
#undef RITMO_KEY_COUNT
    ;

std::string_view key_name(Key k);
// Accepts the names above and a few aliases ("A", "0", "esc", "return"); Key::none when unknown.
Key key_from_name(std::string_view name);

}  // namespace ritmo
