// game/levelflow/o_muerte_01.h
// The death object: what follows a death. It counts the death for advertising, lets go
// of the walk keys, stops the run and, a fixed number of steps later, brings play back:
// the room starts again, a free-movement level returns to its last save point, and in
// practice mode the last checkpoint comes back while the practice music goes on.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Steps from a death to the restart (or the save point), and in practice to the
// checkpoint, the same count at both rates.
inline constexpr int death_restart_steps = 60;
inline constexpr int death_checkpoint_steps = 59;

class O_MUERTE_01 : public Kind<O_MUERTE_01, Instance> {
public:
    void on_create() override;
    void on_animation_end() override;
    void on_timer(int n) override;
};

}  // namespace ritmo
