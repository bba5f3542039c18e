// platform/shared/dialog_frames.h
// What a backend does around each step while the overlay dialogs may be open, the same
// in the window and in headless runs: the open dialog takes the step's input and the
// world gets a frame with nothing held; keys and buttons held through a dialog stay
// hidden from the world until they are let go; and the dialog is drawn over the picture
// of the last step. The backend reads its input and renders; this decides what the
// world and the dialog each see.
#pragma once

#include <array>
#include <bitset>

#include "engine/draw/draw_list.h"
#include "engine/input/input.h"
#include "engine/services/overlay_dialogs.h"

namespace ritmo {

class World;

// The screen layer's side in whole pixels, as the backends lay it out and draw it.
int screen_layer_side(double side);

class DialogFrames {
public:
    // Without dialogs every frame passes to the world untouched and nothing is drawn.
    explicit DialogFrames(OverlayDialogs* dialogs = nullptr) : dialogs_(dialogs) {}

    void set_dialogs(OverlayDialogs* dialogs) { dialogs_ = dialogs; }
    OverlayDialogs* dialogs() const { return dialogs_; }

    // The world's input for its coming step, from the backend's `raw` frame. Pointer
    // positions may be raw window pixels or room coordinates; the dialog gets them on
    // the screen layer, through the world's view 0 and window size.
    RawInput world_frame(const World& world, const RawInput& raw);

    // The open dialog's commands for the picture of the world's last step, in front of
    // everything on the screen layer; nothing when none is open.
    void draw(const World& world, DrawList& overlay) const;

private:
    OverlayDialogs* dialogs_;
    std::bitset<key_count> kept_keys_;
    std::array<std::array<bool, pointer_buttons>, pointer_devices> kept_buttons_{};
};

}  // namespace ritmo
