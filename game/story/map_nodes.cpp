/*
 * Holds the adventure map as two constant tables, the nodes and the one-way moves between them,
 * with the lookups and the rule for starting a move. move_into finds the row for a key or tap from
 * the present node; start_move then tests its gate and claims the move by writing direccion, click
 * and posicion together. It returns the move's length in steps but does not count them. Until
 * direccion and click are both back at 0, further moves are refused.
 */
#include "game/story/map_nodes.h"

#include "engine/base/real.h"

namespace ritmo {

namespace {

using F = TileFamily;
constexpr auto none = std::nullopt;

// The world identities of worlds 1 and 2 are 2 and 1; completion maps them back.
constexpr MapNode nodes[] = {
    {0, 325, 700, nullptr, none, 0, F::world, 325, none, none},
    {1, 925, 700, "LVL_01_WORLD_01", Identity::world, 2, F::world, 925, none, none},
    {2, 925, 950, "LVL_DORADO_01", Identity::dorados, 1, F::gold, 925, none, none},
    {3, 1525, 700, "LVL_01_WORLD_02", Identity::world, 1, F::world, 1525, 750, 750},
    {4, 1525, 950, "LVL_DORADO_02", Identity::dorados, 2, F::gold, 1525, none, none},
    {5, 2125, 700, "LVL_01_WORLD_03", Identity::world, 3, F::world, 2125, none, 750},
    {6, 2125, 950, "LVL_DORADO_03", Identity::dorados, 3, F::gold, 2125, none, none},
    {7, 2725, 700, "LVL_01_WORLD_04", Identity::world, 4, F::world, 2725, 750, 750},
    {8, 3000, 700, "LVL_DORADO_04", Identity::dorados, 4, F::gold, 3000, none, none},
    // The fifth world's room sets its identity itself.
    {9, 2725, 400, "LVL_01_WORLD_05", none, 0, F::world, 2725, 450, 450},
    {10, 2450, 400, "LVL_DORADO_05", Identity::dorados, 5, F::gold, 2450, none, none},
    {11, 3325, 400, "O_MENU_WORLD_02", none, 0, F::world, 3325, none, none},
};

constexpr FlagTest open_always{FlagTest::always};
// Needs winner2[k] to equal 1, whereas gold_open accepts any winner3[k] above 0.
constexpr FlagTest world_won(int k) { return {FlagTest::world_is, k, 1}; }
constexpr FlagTest gold_open(int k) { return {FlagTest::gold_open, k}; }

// These go into g.direccion and must match the numbers the cursor's step tests for; 0 is kept for
// rest.
constexpr double right = 1, left = 2, down = 4, up = 5;

// A row starts with from, then to: {1, 2, down} leads from y 700 to 950. The way back is a row of
// its own with its own gate, so 3 to 1 is open while 1 to 3 needs world 1 won. Step counts follow
// the cursor's speed: 600 across at 20 a step is 30, and the 275 between nodes 7 and 8 takes about
// 14.
constexpr MapMove moves[] = {
    {1, 0, left, Key::a, 30, 30, open_always},
    {0, 1, right, Key::d, 30, 30, open_always},
    {3, 1, left, Key::a, 30, 30, open_always},
    {2, 1, up, Key::w, 24, 24, open_always},
    {1, 2, down, Key::s, 25, 24, gold_open(1)},
    {1, 3, right, Key::d, 30, 30, world_won(1)},
    {4, 3, up, Key::w, 24, 24, world_won(1)},
    {5, 3, left, Key::a, 30, 30, world_won(1)},
    {3, 4, down, Key::s, 25, 24, gold_open(2)},
    {3, 5, right, Key::d, 30, 30, world_won(2)},
    {7, 5, left, Key::a, 30, 30, world_won(2)},
    {6, 5, up, Key::w, 24, 24, world_won(2)},
    {5, 6, down, Key::s, 25, 24, gold_open(3)},
    {5, 7, right, Key::d, 30, 30, world_won(3)},
    {8, 7, left, Key::a, 14, 14, world_won(3)},
    {9, 7, down, Key::s, 30, 30, world_won(3)},
    {7, 8, right, Key::d, 15, 14, gold_open(4)},
    {10, 9, right, Key::d, 14, 14, world_won(4)},
    {7, 9, up, Key::w, 30, 30, world_won(4)},
    {11, 9, left, Key::a, 30, 30, world_won(4)},
    {9, 10, left, Key::a, 15, 14, gold_open(5)},
    {9, 11, right, Key::d, 30, 30, world_won(5)},
};

}  // namespace

bool FlagTest::holds(const Globals& g) const {
    switch (kind) {
        case never: return false;
        case always: return true;
        case world_is: return real_eq(g.winner2[k], value);
        case gold_open: return g.winner3[k] > 0;
    }
    // Reached only by a kind outside the four cases; the gate then stays shut.
    return false;
}

// These spans, like the pointers the lookups return, refer to constant tables that last as long as
// the program, so callers may keep them.
std::span<const MapNode> map_nodes() { return nodes; }
std::span<const MapMove> map_moves() { return moves; }

const MapNode* map_node(double posicion) {
    for (const MapNode& n : nodes)
        if (real_eq(posicion, n.node)) return &n;
    return nullptr;
}

const MapNode* tile_node(TileFamily family, double x, double y) {
    // A row without tile_y matches on x alone: a world tile at x 925 is node 1 at any y. At x 2725
    // the y is needed, 750 for node 7 and 450 for node 9.
    for (const MapNode& n : nodes)
        if (n.family == family && real_eq(x, n.tile_x) && (!n.tile_y || real_eq(y, *n.tile_y))) return &n;
    return nullptr;
}

const MapMove* move_into(int to, double posicion, MoveVia via, Key key) {
    // No two rows share both from and to, so a tap needs no key to pick its row.
    for (const MapMove& m : moves)
        if (m.to == to && real_eq(posicion, m.from) && (via == MoveVia::tap || m.key == key)) return &m;
    return nullptr;
}

int start_move(Globals& g, const MapMove& move, MoveVia via) {
    // A row found for an earlier posicion is refused too. The 0 returned cannot be mistaken for a
    // length, since no row has 0 steps.
    if (!real_eq(g.posicion, move.from) || !real_eq(g.click, 0) || !real_eq(g.direccion, 0)) return 0;
    if (!move.gate.holds(g)) return 0;
    g.direccion = move.direction;
    g.click = 1;
    // Takes the target at the start of the move, not on arrival; while the cube is still
    // travelling, it is direccion that keeps enter_map_node from entering the new node.
    g.posicion = move.to;
    return via == MoveVia::tap ? move.tap_steps : move.key_steps;
}

}  // namespace ritmo
