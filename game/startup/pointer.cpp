/*
 * Answers the pointer questions by scanning the device slots until one matches. The public
 * functions only fix which state is asked and pass on to any_device or on_self. Both check the
 * button first, because in_state indexes its arrays unchecked. Nothing is kept between calls.
 */
#include "game/startup/pointer.h"

#include "engine/core/world.h"

namespace ritmo {

namespace {

enum class Asked { held, pressed, released };

bool in_state(const PointerState& p, int b, Asked asked) {
    // Buttons count from 1 and the arrays from 0, so button 2 reads index 1; b must already have
    // passed valid_button.
    const int i = b - 1;
    switch (asked) {
        case Asked::held: return p.held[i];
        case Asked::pressed: return p.pressed[i];
        case Asked::released: return p.released[i];
    }
    return false;
}

bool valid_button(int b) { return b >= 1 && b <= pointer_buttons; }

bool any_device(const World& w, int b, Asked asked) {
    if (!valid_button(b)) return false;
    for (int d = 0; d < pointer_devices; ++d)
        if (in_state(w.input().pointer(d), b, asked)) return true;
    return false;
}

// Writes px and py only for modes 0 to 2; on false they keep their old values.
bool point_of(const PointerState& p, int m, double& px, double& py) {
    switch (m) {
        case 0: px = p.room_x, py = p.room_y; return true;
        case 1: px = p.screen_x, py = p.screen_y; return true;
        case 2: px = p.raw_x, py = p.raw_y; return true;
        default: return false;
    }
}

// Alpha plays no part: the invisible jump and walk zones catch touches through this.
bool on_self(const Instance& self, int b, int m, Asked asked) {
    if (!valid_button(b)) return false;
    const World& w = self.world();
    const Shape shape = w.shape_of(self);
    if (shape.empty) return false;
    for (int d = 0; d < pointer_devices; ++d) {
        const PointerState& p = w.input().pointer(d);
        double px = 0, py = 0;
        // State and position must come from the same device: a button held on one never pairs with
        // another's point inside the shape.
        if (!in_state(p, b, asked) || !point_of(p, m, px, py)) continue;
        if (shape_contains(shape, px, py)) return true;
    }
    return false;
}

}  // namespace

bool Touch_AnyHeld(const World& w, int b) { return any_device(w, b, Asked::held); }
bool Touch_AnyPressed(const World& w, int b) { return any_device(w, b, Asked::pressed); }
bool Touch_AnyReleased(const World& w, int b) { return any_device(w, b, Asked::released); }

bool Touch_HeldOnSelf(const Instance& self, int b, int m) { return on_self(self, b, m, Asked::held); }
bool Touch_PressedOnSelf(const Instance& self, int b, int m) { return on_self(self, b, m, Asked::pressed); }
bool Touch_ReleasedOnSelf(const Instance& self, int b, int m) { return on_self(self, b, m, Asked::released); }

}  // namespace ritmo
