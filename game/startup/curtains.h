// game/startup/curtains.h
// The curtains that hide room changes started from menus, and the black cover that
// hides a level's warm-up. Both curtains hold the input lock g.mensajes[0] that keeps
// menu buttons from acting while a transition runs; the lock is one flag, not a count,
// so whichever writer runs last decides.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Steps for which an opening curtain holds the lock, at both step rates. The curtains'
// animations run longer than this: the timer dies with its curtain.
inline constexpr int open_curtain_lock_steps = 10;

// Opening curtain: locks the buttons for its first ten steps and keeps to view 0's
// top-left corner until its animation ends.
class OPEN : public Kind<OPEN, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_animation_end() override;
    void on_room_end() override;
};

// Closing curtain: locks the buttons from the accepted release until its animation ends.
class CLOSE : public Kind<CLOSE, Instance> {
public:
    void on_create() override;
    void on_animation_end() override;
    void on_room_end() override;
};

// Loading cover: black over the whole screen until the runner's warm-up sets g.ya[0].
class Carga_Especial : public Kind<Carga_Especial, Instance> {
public:
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_draw_screen() override;
};

}  // namespace ritmo
