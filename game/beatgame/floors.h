// game/beatgame/floors.h
// The pieces the beat player lands on, both counting as the floor piece (226): the slab
// the block timer lays on the floor or the ceiling, and the play room's own edge floor,
// just below the room, where a cube with no slab comes to rest.
#pragma once

#include "game/contacts/solids.h"

namespace ritmo {

// The slab: 20 x 3.8 times its 100 px picture from its top-left corner.
class O_BLOCK_01 : public Kind<O_BLOCK_01, O_PISO_01> {
public:
    void on_create() override;
};

// Across the whole width, its top at y 1100, never drawn; no block timer removes it.
class O_EDGE_FLOOR : public Kind<O_EDGE_FLOOR, O_PISO_01> {
public:
    void on_create() override;
};

}  // namespace ritmo
