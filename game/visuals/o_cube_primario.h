// game/visuals/o_cube_primario.h
// The cube's icon: it shows the chosen cube, the five animated specials among them, at
// the runner's position with the cube's size, spin and mirroring. The cube body takes
// its x from it.
#pragma once

#include "game/visuals/icon_frame.h"

namespace ritmo {

class O_CUBE_PRIMARIO : public Kind<O_CUBE_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
};

// The release of the jump input resets the icon's picture: the cube's own sprite from
// frame 1, running backwards until the icon's own step of the same step sets its
// picture again (a special therefore restarts its animation from frame 1).
void reset_cube_icon_on_release(World& w);

}  // namespace ritmo
