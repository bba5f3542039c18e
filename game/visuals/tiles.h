// game/visuals/tiles.h
// The themed tile holder and the background tinter that level rooms make, and the tile
// tint that is run once for each holder: with no holder in the room, no tile changes.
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

// The background tinter: as it is made, the tiles at depth 2000 take the palette entry
// g.color[1] and those at 3000 g.color[2]; every step of a level it gives the room's
// background the theme colour and a drift against the runner's motion. While it is in
// the room the ground's blocks are drawn in the depth 2000 tint too.
class O_TILES_FONDOS : public Kind<O_TILES_FONDOS, Instance> {
public:
    double cosaxd = -10;   // the background's horizontal speed is 0.08 times this

    void on_create() override;
    void on_destroy() override;
    void on_room_end() override;
    void on_step() override;
    void fields(FieldVisitor& v) { v.field("cosaxd", cosaxd); }
};

// Every tile at depths 5000, 150000 and 1000 takes the blend colour, once for each
// O_TILES_TEMATICOS in the room.
void tint_themed_tiles(World& w, Colour colour);

}  // namespace ritmo
