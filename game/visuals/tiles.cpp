#include "game/visuals/tiles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/kinds.h"

namespace ritmo {

void O_TILES_TEMATICOS::on_create() {
    image_xscale = 2;
    image_yscale = 2;
}

void O_TILES_TEMATICOS::on_step() {
    if (const Instance* runner = world().first(k::object294)) {
        x = runner->x;
        y = runner->y;
    }
}

void tint_themed_tiles(World& w, Colour colour) {
    w.with(k::O_TILES_TEMATICOS, [&](Instance&) {
        for (TileLayer& layer : w.room().tile_layers)
            if (real_eq(layer.depth, 5000) || real_eq(layer.depth, 150000) || real_eq(layer.depth, 1000))
                layer.blend = colour;
    });
}

}  // namespace ritmo
