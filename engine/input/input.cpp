#include "engine/input/input.h"

namespace ritmo {

void Input::begin_frame(const RawInput& raw) {
    prev_ = cur_;
    cur_ = raw.keys_down;
    // An injected press stays down until an injected release, as if the key were held.
    // An injected release holds the key up for as long as the backend still reports it
    // down: a key held through the release stays let go until it is really let go, so
    // that its next press is a press again.
    injected_up_ &= raw.keys_down;
    cur_ |= injected_down_;
    cur_ &= ~injected_up_;

    for (Key k : raw.pressed_order) {
        if (k != Key::none) last_key = k;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(key_count); ++i) {
        if (cur_[i] && !prev_[i] && injected_down_[i]) last_key = static_cast<Key>(i);
    }
    if (!raw.typed.empty()) {
        // The last typed character is the last UTF-8 sequence of the text.
        std::size_t start = raw.typed.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(raw.typed[start]) & 0xC0) == 0x80) --start;
        last_char = raw.typed.substr(start);
        keyboard_string += raw.typed;
    }

    for (int d = 0; d < pointer_devices; ++d) {
        PointerState& p = pointers_[d];
        for (int b = 0; b < pointer_buttons; ++b) {
            const bool was = p.held[b];
            const bool now = raw.buttons_down[d][b];
            p.held[b] = now;
            p.pressed[b] = now && !was;
            p.released[b] = !now && was;
        }
    }
}

void Input::inject_press(Key k) {
    injected_down_.set(idx(k));
    injected_up_.reset(idx(k));
}

void Input::inject_release(Key k) {
    injected_down_.reset(idx(k));
    injected_up_.set(idx(k));
}

}  // namespace ritmo
