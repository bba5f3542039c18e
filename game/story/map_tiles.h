// game/story/map_tiles.h
// The adventure map's tiles: one stands under each node, starts every move into its node
// (on a key's release or a touch over it), ends that move by its timer 2, and shows by its
// tint whether its node is locked, open or won.
#pragma once

#include <optional>

#include "engine/core/instance.h"
#include "engine/draw/colour.h"
#include "game/state/kinds/map.h"
#include "game/story/map_nodes.h"

namespace ritmo {

// What the three tile kinds share. A tile knows its node only by where it stands; at a
// place of no node it does nothing.
class MapTile : public Instance {
public:
    void on_key_released(Key key) override;
    void on_step() override;
    void on_timer(int n) override;

protected:
    virtual TileFamily family() const = 0;
    // The tint the flags give now; nothing keeps the tint it has.
    virtual std::optional<Colour> tint_now(const Globals& g) const = 0;

private:
    void start(MoveVia via, Key key);
};

class WorldTile : public MapTile {
protected:
    TileFamily family() const override { return TileFamily::world; }
    std::optional<Colour> tint_now(const Globals& g) const override;
};

// The world tiles' round look: the start node, worlds 2, 4 and 5 and the vault.
class M_DECO_07 : public Kind<M_DECO_07, WorldTile> {
public:
    void on_create() override;
};

// The world tiles' square look: worlds 1 and 3.
class M_DECO_26 : public Kind<M_DECO_26, WorldTile> {
public:
    void on_create() override;
};

// A golden level's tile: red while its world is not won, magenta while it is open,
// green once won.
class object397 : public Kind<object397, MapTile> {
public:
    void on_create() override;

protected:
    TileFamily family() const override { return TileFamily::gold; }
    std::optional<Colour> tint_now(const Globals& g) const override;
};

// The world tile's tint at `node` (0, 1, 3, 5, 7, 9 or 11) under the flags: white, then
// cyan, then green, each that holds overriding the one before; nothing when none holds.
std::optional<Colour> world_tile_tint(int node, const Globals& g);
// The gold tile's tint for world k's flag: 0 red, 1 magenta, 2 green; nothing otherwise.
std::optional<Colour> gold_tile_tint(int k, const Globals& g);

}  // namespace ritmo
