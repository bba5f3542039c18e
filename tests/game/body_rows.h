// tests/game/body_rows.h
// The seven vehicle bodies as table tests walk them: one row each, skipped while that
// body is not built, so that a new body is one more row that starts to count.
#pragma once

#include "game/runner/body_frame.h"
#include "game/state/kinds/bodies.h"
#include "tests/game/play_room.h"

namespace ritmo::testing {

// The vehicle number a teleport entry records, and whether the body's own entry makes
// the burst, the ray flash and the glow replay (the swing's does not).
struct BodyRow {
    int kind;
    double vehicle;
    bool entry_effects;
    const char* name;
};
inline constexpr BodyRow body_rows[] = {
    {k::O_PLAYER_01, 1, true, "cube"}, {k::O_PLAYER_02, 2, true, "ship"}, {k::O_PLAYER_03, 3, true, "UFO"},
    {k::O_PLAYER_04, 4, true, "ball"}, {k::O_PLAYER_05, 5, true, "wave"}, {k::O_PLAYER_06, 6, false, "swing"},
    {k::O_PLAYER_07, 7, true, "robot"}};

// Puts the row's body a little above where the cube stands (a body made in the floor
// would meet the blocks ahead as a wall), and the cube goes; nothing when that body is
// not built yet (the row is then skipped).
inline VehicleBody* swap_in(PlayRoom& p, const BodyRow& row) {
    World& w = p.s.world();
    if (row.kind == k::O_PLAYER_01) return dynamic_cast<VehicleBody*>(p.cube());
    constexpr double above_the_floor = 10;
    const double x = p.cube()->x, y = p.cube()->y - above_the_floor;
    auto* body = dynamic_cast<VehicleBody*>(w.create_instance(row.kind, x, y));
    if (!body) {
        if (Instance* made = w.first(row.kind)) made->destroy();
        return nullptr;
    }
    w.first(k::O_PLAYER_01)->destroy();
    return body;
}

// Every body there is, of any kind.
inline int body_count(World& w) {
    int n = 0;
    for (const BodyRow& b : body_rows) n += w.count(b.kind);
    return n;
}

}  // namespace ritmo::testing
