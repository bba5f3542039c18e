// game/startup/o_niveles_brundle_full.h
// The save loader: stands in Valores after the start-up object, reads the whole of
// "data.ini" into the shared state and writes the full key set straight back.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_NIVELES_BRUNDLE_FULL : public Kind<O_NIVELES_BRUNDLE_FULL, Instance> {
public:
    void on_create() override;
    void on_step() override;   // keeps the system pointer shown
};

}  // namespace ritmo
