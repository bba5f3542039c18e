// game/visuals/tiles.h
// The themed tile holder that level rooms make, and the tile tint that is run once for
// each holder: with no holder in the room, no tile changes.
#pragma once

#include "engine/core/instance.h"
#include "engine/draw/colour.h"

namespace ritmo {

class World;

// Themed tile holder: drawn at twice its size, it keeps to the runner.
class O_TILES_TEMATICOS : public Kind<O_TILES_TEMATICOS, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Every tile at depths 5000, 150000 and 1000 takes the blend colour, once for each
// O_TILES_TEMATICOS in the room.
void tint_themed_tiles(World& w, Colour colour);

}  // namespace ritmo
