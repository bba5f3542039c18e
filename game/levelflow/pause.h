// game/levelflow/pause.h
// The pause button of a level: it keeps to the view's top-right corner and is drawn on
// the screen layer. Its creation clears g.pause, so every start and restart of a level
// begins unpaused.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_PAUSE : public Kind<O_PAUSE, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_screen() override;
};

}  // namespace ritmo
