#include "game/story/map_tiles.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/startup/pointer.h"
#include "game/state/assets.h"
#include "game/state/sprites/map.h"

namespace ritmo {

namespace {

constexpr Colour white = make_colour_rgb(255, 255, 255);
constexpr Colour cyan = make_colour_rgb(0, 255, 255);
constexpr Colour green = make_colour_rgb(0, 255, 0);
constexpr Colour red = make_colour_rgb(255, 0, 0);
constexpr Colour magenta = make_colour_rgb(255, 0, 255);

// Locked while the gate is unmet, open once it is, won once the node's own level is.
struct WorldTint {
    int node;
    FlagTest white_when, cyan_when, green_when;
};

constexpr FlagTest never{FlagTest::never};
constexpr FlagTest always{FlagTest::always};
constexpr FlagTest world(int k, double v) { return {FlagTest::world_is, k, v}; }

constexpr WorldTint world_tints[] = {
    {0, never, never, always},
    {1, never, world(1, 0), world(1, 1)},
    {3, world(1, 0), world(1, 1), world(2, 1)},
    {5, world(2, 0), world(2, 1), world(3, 1)},
    {7, world(3, 0), world(3, 1), world(4, 1)},
    {9, world(4, 0), world(4, 1), world(5, 1)},
    // The vault node is open once the fifth world is won: green, not cyan.
    {11, world(5, 0), never, world(5, 1)},
};

// The gold tiles' worlds, by node.
constexpr int gold_worlds[][2] = {{2, 1}, {4, 2}, {6, 3}, {8, 4}, {10, 5}};

}  // namespace

std::optional<Colour> world_tile_tint(int node, const Globals& g) {
    for (const WorldTint& t : world_tints) {
        if (t.node != node) continue;
        std::optional<Colour> c;
        if (t.white_when.holds(g)) c = white;
        if (t.cyan_when.holds(g)) c = cyan;
        if (t.green_when.holds(g)) c = green;
        return c;
    }
    return std::nullopt;
}

std::optional<Colour> gold_tile_tint(int k, const Globals& g) {
    const double flag = g.winner3[k];
    if (real_eq(flag, 0)) return red;
    if (real_eq(flag, 1)) return magenta;
    if (real_eq(flag, 2)) return green;
    return std::nullopt;
}

void MapTile::start(MoveVia via, Key key) {
    const MapNode* n = tile_node(family(), x, y);
    if (!n) return;
    Globals& g = globals_of(*this);
    const MapMove* m = move_into(n->node, g.posicion, via, key);
    if (!m) return;
    if (const int steps = start_move(g, *m, via)) alarm[2] = steps;
}

void MapTile::on_key_released(Key key) {
    if (key == Key::w || key == Key::a || key == Key::s || key == Key::d) start(MoveVia::key, key);
}

void MapTile::on_step() {
    // A tap is a release over the tile, asked of the right button first, as every menu
    // button asks. Started here, its move reaches the cursor in this step when the tile
    // steps first, one step later when it steps after.
    if (Touch_ReleasedOnSelf(*this, 2, 0) || Touch_ReleasedOnSelf(*this, 1, 0)) start(MoveVia::tap, Key::none);
    if (const auto c = tint_now(globals_of(*this))) image_blend = *c;
}

void MapTile::on_timer(int n) {
    if (n != 2) return;
    Globals& g = globals_of(*this);
    g.direccion = 0;
    g.click = 0;
}

std::optional<Colour> WorldTile::tint_now(const Globals& g) const {
    const MapNode* n = tile_node(TileFamily::world, x, y);
    if (!n || (n->tint_y && !real_eq(y, *n->tint_y))) return std::nullopt;
    return world_tile_tint(n->node, g);
}

std::optional<Colour> object397::tint_now(const Globals& g) const {
    const MapNode* n = tile_node(TileFamily::gold, x, y);
    if (!n) return std::nullopt;
    for (const auto& [node, k] : gold_worlds)
        if (node == n->node) return gold_tile_tint(k, g);
    return std::nullopt;
}

void M_DECO_07::on_create() { sprite_index = spr::S_MAP_TILE_ROUND; }
void M_DECO_26::on_create() { sprite_index = spr::S_MAP_TILE_SQUARE; }
void object397::on_create() { sprite_index = spr::S_MAP_TILE_GOLD; }

}  // namespace ritmo
