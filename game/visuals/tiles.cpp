/*
 * Colours tile layers by depth and moves the background. The tinter paints its two depths once, at
 * creation, then rewrites the background's blend and speed on each step while juego[0] is 1. It
 * switches the ground tint on as it is made, and off when it is destroyed or the room ends. The
 * tile holder only follows the runner, and its presence is what lets tint_themed_tiles act.
 */
#include "game/visuals/tiles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/runner.h"
#include "game/state/run_state.h"
#include "game/visuals/ground.h"
#include "game/visuals/theme_colours.h"

namespace ritmo {

namespace {

// The palette entry whose layer and whose own picture also take this purple.
constexpr double purple_entry = 6;
constexpr Colour purple = make_colour_rgb(0x7D, 0x00, 0x7D);
// Of the background's drift, a fraction of cosaxd.
constexpr double drift_share = 0.08;

// The values for rate 30 are twice those for 60, so the pace per second is equal: at factor 1, 60
// steps of -10 and 30 steps of -20 both make -600.
struct Drift { double factor, at_60, at_30; };
// The runner's speeds with the sign turned: the background drifts against the run.
constexpr Drift drifts[] = {{0, 0, 0},      {0.25, -5, -10},    {0.5, -7.5, -15}, {1, -10, -20},
                            {2, -12.5, -25}, {3, -15, -30},      {4, -17.5, -35},  {5, -20, -40}};

void tint_layers(World& w, double depth, Colour colour) {
    for (TileLayer& layer : w.room().tile_layers)
        if (real_eq(layer.depth, depth)) layer.blend = colour;
}

}  // namespace

void O_TILES_FONDOS::on_create() {
    World& w = world();
    const Globals& g = globals_of(w);
    tint_ground(w, true);
    image_xscale = 1;
    image_yscale = 40;
    image_angle = 0;
    cosaxd = -10;
    const double entries[] = {g.color[1], g.color[2]};
    const double depths[] = {2000, 3000};
    for (int i = 0; i < 2; ++i) {
        const auto colour = tile_palette_colour(entries[i]);
        // An entry outside the palette leaves its layers as they are and does not stop the other
        // entry.
        if (!colour) continue;
        tint_layers(w, depths[i], *colour);
        if (real_eq(entries[i], purple_entry)) image_blend = purple;
    }
}

void O_TILES_FONDOS::on_destroy() { tint_ground(world(), false); }
void O_TILES_FONDOS::on_room_end() { tint_ground(world(), false); }

void O_TILES_FONDOS::on_step() {
    World& w = world();
    const Globals& g = globals_of(w);
    if (real_eq(g.juego[0], 1)) {
        // Factor 1 at rate 60 gives cosaxd -10 when dimension[0] is 0, an hspeed of -0.8, and 10
        // and 0.8 when it is 1. Any other direction, or a factor off the table, keeps the last
        // cosaxd.
        const double sign = real_eq(g.dimension[0], 1) ? -1 : real_eq(g.dimension[0], 0) ? 1 : 0;
        for (const Drift& d : drifts)
            if (sign != 0 && real_eq(g.velocidad[0], d.factor)) cosaxd = sign * at_rate(g, d.at_60, d.at_30);
        BackgroundLayer& b = w.room().background;
        b.blend = static_cast<Colour>(g.colorrealxd);
        b.hspeed = cosaxd * drift_share;
    }
    if (const Instance* runner = w.first(k::object294)) {
        x = runner->x;
        y = runner->y;
    }
}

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
