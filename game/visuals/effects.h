// game/visuals/effects.h
// The one-shot effects that level start and the contact rules make: the ring, the glow
// burst and the full-screen flash. Each decides from the graphics settings whether it
// stays, so the creators need not ask.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Ring: grows from 0.1 by 0.05 a step and is gone on reaching full size.
class O_ONDA : public Kind<O_ONDA, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Glow burst: one run of its animation, then gone.
class O_DECO_ORBE_AMARILLA : public Kind<O_DECO_ORBE_AMARILLA, Instance> {
public:
    void on_create() override;
    void on_animation_end() override;
};

// Full-screen flash: follows the runner and, once its animation has run, shows the
// empty picture until a replay starts it again.
class O_RESPLANDOR_XD : public Kind<O_RESPLANDOR_XD, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

// The glow replay: every flash shows its picture again from the first frame, at 1 frame
// a step at 60 steps per second and 2 at 30. With no flash in the room nothing happens.
void replay_glow(World& w);

}  // namespace ritmo
