// game/levelflow/fps_meter.h
// The frame-rate meter, placed in the rooms that want one: the rate the game could run
// at, the lowest rate sampled since it was made, and the number of active instances. It
// draws on the screen layer wherever it stands, and keeps to the middle of the view, so
// the runner's culling never puts it to sleep once the view has left its place.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// The meter's timers count steps, so at 30 steps per second they last twice as long.
inline constexpr int meter_arming_steps = 60;
inline constexpr int meter_first_sample_steps = 15;
inline constexpr int meter_sample_steps = 30;

class FPS_MEDIDOR : public Kind<FPS_MEDIDOR, Instance> {
public:
    double minfps = 3000;   // lowest rate sampled once armed, frames per second
    double activar = 0;     // 1 once armed

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_screen() override;
    void fields(FieldVisitor& v) {
        v.field("minfps", minfps);
        v.field("activar", activar);
    }
};

// The font every level display writes in, white, from its top-left corner.
int titles_font(const World& w);

}  // namespace ritmo
