// game/story/map_nodes.h
// The adventure map as data: its twelve nodes and the moves between them, with the gates
// that progress opens, and the one move starter every tile calls.
#pragma once

#include <optional>
#include <span>

#include "engine/input/keys.h"
#include "game/state/globals.h"
#include "game/state/levels.h"

namespace ritmo {

// Which tiles stand at a node: the world tiles (both looks) or the gold tiles.
enum class TileFamily { world, gold };

// A condition on the progress flags: world k's flag equal to a value, the golden level k
// open (its flag above 0), or always, or never.
struct FlagTest {
    enum Kind { never, always, world_is, gold_open } kind = never;
    int k = 0;          // the world, 1 to 5
    double value = 0;
    bool holds(const Globals& g) const;
};

struct MapNode {
    int node;
    double x, y;                       // the cursor's place
    const char* room;                  // the room entered; nullptr for none
    std::optional<Identity> identity;  // the identity value the map sets before entering
    double value;
    TileFamily family;
    double tile_x;                     // a tile recognises its node by x,
    std::optional<double> tile_y;      // and for some by y as well
    std::optional<double> tint_y;      // the y its tint also asks for, where it differs
};

// Where a move is started from: a key release, or a touch over the target's tile.
enum class MoveVia { key, tap };

struct MapMove {
    int from, to;
    double direction;   // 1 right, 2 left, 4 down, 5 up
    Key key;
    int tap_steps, key_steps;
    FlagTest gate;      // of the target node
};

std::span<const MapNode> map_nodes();
std::span<const MapMove> map_moves();

// The node of `posicion` when it names one exactly, else nothing.
const MapNode* map_node(double posicion);
// The node whose tile of `family` stands at (x, y); nothing at any other place.
const MapNode* tile_node(TileFamily family, double x, double y);

// The move into `to` from the present node by this way (the key released, or any key's
// row for a tap), when the table has one; the gate is not asked here.
const MapMove* move_into(int to, double posicion, MoveVia via, Key key = Key::none);

// Starts a move when the cursor is idle on its source node and the gate holds: sets the
// direction, the lock and the target node at once, and answers the move's length in steps
// for the target tile's timer; 0 when nothing starts.
int start_move(Globals& g, const MapMove& move, MoveVia via);

}  // namespace ritmo
