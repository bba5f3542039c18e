// game/levelflow/practice_toggle.h
// Switching practice mode. The switch always restarts the room, so the level runs in
// the new mode from its start (and a pause screen open over it ends). Besides the pause
// screen's toggle (pause_buttons.h) a room may hold a placed toggle of its own.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Practice 0 becomes 1 and 1 becomes 0; the room starts again. Nothing is saved.
void switch_practice(World& w);

// The placed toggle: it keeps to its place in the view's corner at full size and
// switches practice in any level, without the pause toggle's test of the level kind.
class P_PRATICE_new : public Kind<P_PRATICE_new, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_pressed(int button) override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
    void on_pointer_released(int button) override;
    void on_draw() override {}
    void on_draw_screen() override;
};

}  // namespace ritmo
