// engine/input/input.h
// One input frame per step. Backends (or scripts) say what is down; pressed and released
// are derived here, in one place, from the previous frame.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/keys.h"

namespace ritmo {

inline constexpr int pointer_devices = 10;
inline constexpr int pointer_buttons = 2;   // 1 left, 2 right (index 0 and 1 below)

struct PointerState {
    std::array<bool, pointer_buttons> held{};
    std::array<bool, pointer_buttons> pressed{};
    std::array<bool, pointer_buttons> released{};
    double room_x = 0, room_y = 0;      // through view 0
    double screen_x = 0, screen_y = 0;  // on the screen layer
    double raw_x = 0, raw_y = 0;        // in window (device) pixels
};

// What a backend reports before a step: what is down now, where the pointers are, what was typed.
struct RawInput {
    std::bitset<key_count> keys_down;
    std::array<std::array<bool, pointer_buttons>, pointer_devices> buttons_down{};
    // Positions in one of two forms: room coordinates (scripts) or raw window pixels (window).
    std::array<bool, pointer_devices> position_in_room{};
    std::array<double, pointer_devices> x{}, y{};
    std::array<bool, pointer_devices> has_position{};
    std::string typed;                  // UTF-8 characters typed since the last step
    std::vector<Key> pressed_order;     // keys that went down, in order (for the last-key record)
};

class Input {
public:
    // Moves the current frame to the previous one and takes the new raw state.
    void begin_frame(const RawInput& raw);

    bool key_held(Key k) const { return cur_[idx(k)]; }
    bool key_pressed(Key k) const { return cur_[idx(k)] && !prev_[idx(k)]; }
    bool key_released(Key k) const { return !cur_[idx(k)] && prev_[idx(k)]; }
    bool any_key_held() const { return cur_.any(); }

    // Injected presses and releases act as if the key went down (or up) at the next frame.
    // A press holds the key down until a release; a release holds it up, even while the
    // backend reports it down, until the backend reports it up (or a press is injected).
    void inject_press(Key k);
    void inject_release(Key k);

    PointerState& pointer(int device) { return pointers_[clamp_device(device)]; }
    const PointerState& pointer(int device) const { return pointers_[clamp_device(device)]; }

    // The keyboard record that text fields read and clear.
    Key last_key = Key::none;
    std::string last_char;
    std::string keyboard_string;

    const std::bitset<key_count>& keys_now() const { return cur_; }
    const std::bitset<key_count>& keys_before() const { return prev_; }

private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    static int clamp_device(int d) { return d < 0 ? 0 : (d >= pointer_devices ? pointer_devices - 1 : d); }

    std::bitset<key_count> cur_, prev_;
    std::bitset<key_count> injected_down_, injected_up_;
    std::array<PointerState, pointer_devices> pointers_{};
};

}  // namespace ritmo
