// platform/sdl/input_collector.h
// Gathers the window's input between two steps into the frame the world reads. The
// window reports what happened (a key down, a finger up) as it happens; a step takes
// one frame. A key or button pressed and let go between two steps still counts as down
// for one step, so a quick tap is never lost. No SDL here.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ritmo {

class InputCollector {
public:
    void key(Key k, bool down);
    void text(std::string_view utf8);

    // The mouse is pointer device 0. Button 0 left, 1 right; positions in the window's
    // logical pixels (through the letterbox).
    void mouse_button(int button, bool down);
    void mouse_position(double x, double y);

    // Touch fingers take the lowest free device of 0..9 while they are down (the first
    // finger shares device 0 with the mouse); an eleventh finger is ignored.
    void finger_down(std::int64_t finger, double x, double y);
    void finger_move(std::int64_t finger, double x, double y);
    void finger_up(std::int64_t finger);

    // The window lost the keyboard and mouse: everything counts as let go.
    void release_all();

    // The frame for the coming step. Positions are raw window pixels (not room
    // coordinates); the world maps them through the screen layer and view 0.
    RawInput take_frame();

    // The device a finger holds; -1 when it is not down.
    int finger_device(std::int64_t finger) const;

private:
    struct Button {
        bool down = false;
        bool unseen_press = false;   // went down since the last frame
        bool tapped = false;         // went down and up since the last frame
        void set(bool now);
        bool in_frame() const { return down || tapped; }
        void next_frame() { unseen_press = tapped = false; }
    };
    struct Finger {
        bool used = false;
        std::int64_t id = 0;
        Button touch;
        double x = 0, y = 0;
        bool seen = false;   // has a position
    };

    std::array<Button, key_count> keys_;
    std::vector<Key> pressed_order_;
    std::string typed_;
    std::array<Button, pointer_buttons> mouse_;
    double mouse_x_ = 0, mouse_y_ = 0;
    bool mouse_seen_ = false;
    std::array<Finger, pointer_devices> fingers_;
};

}  // namespace ritmo
