#include "platform/shared/dialog_frames.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/draw/font.h"

namespace ritmo {

int screen_layer_side(double side) {
    return std::clamp(static_cast<int>(std::lround(std::isfinite(side) ? side : 1)), 1, 4096);
}

namespace {

// The frame with its pointer positions on the screen layer, where the dialog is laid out.
RawInput on_screen_layer(const World& world, const RawInput& raw) {
    RawInput out = raw;
    const Room& room = world.room();
    for (int d = 0; d < pointer_devices; ++d) {
        if (!raw.has_position[d]) continue;
        if (raw.position_in_room[d]) {
            world.room_to_screen(raw.x[d], raw.y[d], out.x[d], out.y[d]);
        } else {
            out.x[d] = world.window_width > 0 ? raw.x[d] * room.screen_width / world.window_width : raw.x[d];
            out.y[d] = world.window_height > 0 ? raw.y[d] * room.screen_height / world.window_height : raw.y[d];
        }
        out.position_in_room[d] = false;
    }
    return out;
}

}  // namespace

RawInput DialogFrames::world_frame(const World& world, const RawInput& raw) {
    if (!dialogs_) return raw;
    const Room& room = world.room();
    // Asked before this frame: a dialog the game opens during the coming step sees the
    // input from the step after, as the player does once it is on the screen.
    const bool modal = dialogs_->is_open();
    dialogs_->handle(on_screen_layer(world, raw), screen_layer_side(room.screen_width),
                     screen_layer_side(room.screen_height));
    if (modal) {
        // The dialog has the input; the game sees its pointers where they are, untouched.
        // What is held now stays the dialog's until it is let go: the Enter that answers
        // is still down for a few steps after, and must not reach the game as a press.
        kept_keys_ = raw.keys_down;
        kept_buttons_ = raw.buttons_down;
        RawInput held_back;
        held_back.has_position = raw.has_position;
        held_back.position_in_room = raw.position_in_room;
        held_back.x = raw.x;
        held_back.y = raw.y;
        return held_back;
    }
    RawInput out = raw;
    kept_keys_ &= raw.keys_down;
    out.keys_down &= ~kept_keys_;
    for (std::size_t d = 0; d < out.buttons_down.size(); ++d)
        for (std::size_t b = 0; b < out.buttons_down[d].size(); ++b) {
            kept_buttons_[d][b] = kept_buttons_[d][b] && raw.buttons_down[d][b];
            if (kept_buttons_[d][b]) out.buttons_down[d][b] = false;
        }
    return out;
}

void DialogFrames::draw(const World& world, DrawList& overlay) const {
    if (!dialogs_) return;
    const Room& room = world.room();
    // The first font of the world's registry; without one the panel and buttons still show.
    const int font = world.fonts() && world.fonts()->size() > 0 ? 0 : -1;
    dialogs_->draw(overlay, screen_layer_side(room.screen_width), screen_layer_side(room.screen_height), font);
}

}  // namespace ritmo
