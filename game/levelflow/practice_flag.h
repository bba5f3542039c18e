// game/levelflow/practice_flag.h
// The checkpoint flag of practice mode: made where a checkpoint is stored, just before
// the state is saved, so that a restored state shows the flags made up to it.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_BANDERITA_XD : public Kind<O_BANDERITA_XD, Instance> {
public:
    void on_create() override;
};

}  // namespace ritmo
