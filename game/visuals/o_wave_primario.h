// game/visuals/o_wave_primario.h
// The wave's icon: the chosen wave, never mirrored, turned along the body's stroke and
// sized by the body. It goes by itself once no wave body is left.
#pragma once

#include "game/visuals/icon_frame.h"

namespace ritmo {

class O_WAVE_PRIMARIO : public Kind<O_WAVE_PRIMARIO, VehicleIcon> {
public:
    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
};

}  // namespace ritmo
