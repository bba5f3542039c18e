/*
 * Turns key, mouse and finger reports into one frame of input per step. Each button holds its
 * present state and two flags for what happened since the last frame; take_frame reads a button
 * before clearing its flags, so a short press shows exactly once. Fingers are matched by id to
 * device slots, and the mouse is merged into slot 0 after the fingers.
 */
#include "platform/sdl/input_collector.h"

namespace ritmo {

void InputCollector::Button::set(bool now) {
    // Only a change from up to down counts, so a repeated down report is no new press. A release
    // makes a tap only when its press is unseen too: a key held through a frame and then let go
    // simply reads as up.
    if (now && !down) unseen_press = true;
    if (!now && down && unseen_press) tapped = true;
    down = now;
}

void InputCollector::key(Key k, bool down) {
    if (k == Key::none) return;
    Button& b = keys_[static_cast<std::size_t>(k)];
    // Tested before set() overwrites the old state, so a key repeating while held enters the order
    // once.
    if (down && !b.down) pressed_order_.push_back(k);
    b.set(down);
}

void InputCollector::text(std::string_view utf8) { typed_ += utf8; }

void InputCollector::mouse_button(int button, bool down) {
    if (button < 0 || button >= pointer_buttons) return;
    mouse_[static_cast<std::size_t>(button)].set(down);
}

void InputCollector::mouse_position(double x, double y) {
    mouse_x_ = x;
    mouse_y_ = y;
    mouse_seen_ = true;
}

int InputCollector::finger_device(std::int64_t finger) const {
    for (int d = 0; d < pointer_devices; ++d)
        if (fingers_[static_cast<std::size_t>(d)].used && fingers_[static_cast<std::size_t>(d)].id == finger) return d;
    return -1;
}

void InputCollector::finger_down(std::int64_t finger, double x, double y) {
    int d = finger_device(finger);
    if (d < 0) {
        for (int i = 0; i < pointer_devices && d < 0; ++i)
            if (!fingers_[static_cast<std::size_t>(i)].used) d = i;
        // Every slot is taken; the finger's later moves and its release find no device and do
        // nothing.
        if (d < 0) return;
    }
    Finger& f = fingers_[static_cast<std::size_t>(d)];
    f.used = true;
    f.id = finger;
    f.x = x, f.y = y, f.seen = true;
    f.touch.set(true);
}

void InputCollector::finger_move(std::int64_t finger, double x, double y) {
    const int d = finger_device(finger);
    if (d < 0) return;
    Finger& f = fingers_[static_cast<std::size_t>(d)];
    f.x = x, f.y = y;
}

void InputCollector::finger_up(std::int64_t finger) {
    const int d = finger_device(finger);
    if (d < 0) return;
    Finger& f = fingers_[static_cast<std::size_t>(d)];
    f.touch.set(false);
    // The device is free for the next finger; a tap not yet seen still shows in the frame.
    f.used = false;
}

void InputCollector::release_all() {
    // Going through set() rather than clearing the buttons keeps a press not yet seen as a tap for
    // the next frame.
    for (Button& b : keys_) b.set(false);
    for (Button& b : mouse_) b.set(false);
    for (Finger& f : fingers_) {
        f.touch.set(false);
        f.used = false;
    }
}

RawInput InputCollector::take_frame() {
    RawInput raw;
    for (int k = 0; k < key_count; ++k) {
        Button& b = keys_[static_cast<std::size_t>(k)];
        raw.keys_down[static_cast<std::size_t>(k)] = b.in_frame();
        b.next_frame();
    }
    raw.pressed_order.swap(pressed_order_);
    raw.typed.swap(typed_);

    for (int d = 0; d < pointer_devices; ++d) {
        Finger& f = fingers_[static_cast<std::size_t>(d)];
        const bool touching = f.touch.in_frame();
        raw.buttons_down[static_cast<std::size_t>(d)][0] = touching;
        // A lifted finger leaves its last position behind, so a tap that has already ended still
        // arrives with its place.
        if (f.seen) {
            raw.has_position[static_cast<std::size_t>(d)] = true;
            raw.x[static_cast<std::size_t>(d)] = f.x;
            raw.y[static_cast<std::size_t>(d)] = f.y;
        }
        f.touch.next_frame();
    }
    // Device 0 is the mouse as well: its buttons add to the first finger's, and it gives
    // the position unless a finger is down there.
    const bool finger_on_0 = raw.buttons_down[0][0];
    for (int b = 0; b < pointer_buttons; ++b) {
        raw.buttons_down[0][static_cast<std::size_t>(b)] =
            raw.buttons_down[0][static_cast<std::size_t>(b)] || mouse_[static_cast<std::size_t>(b)].in_frame();
        mouse_[static_cast<std::size_t>(b)].next_frame();
    }
    // The finger test was made before the mouse buttons were merged in, so a mouse click does not
    // suppress the mouse's own position.
    if (mouse_seen_ && !finger_on_0) {
        raw.has_position[0] = true;
        raw.x[0] = mouse_x_;
        raw.y[0] = mouse_y_;
    }
    return raw;
}

}  // namespace ritmo
