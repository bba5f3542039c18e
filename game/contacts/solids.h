// game/contacts/solids.h
// The two solid kinds that bodies land on and the runner runs along: the solid block
// and the floor piece. Their effects on a body are the collision parent's rules.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

// Solid block, object 0: bodies land on it and, in auto-run, die on one just ahead.
class OBJ_0_SOLID : public Kind<OBJ_0_SOLID, Instance> {
public:
    void on_create() override;
};

// Floor piece, object 226: stands 1 px higher than placed.
class O_PISO_01 : public Kind<O_PISO_01, Instance> {
public:
    void on_create() override;
};

}  // namespace ritmo
