// tests/game/runner/later_bodies.h
// Small rooms for the spider and the voider: a corridor of blocks for the spider (its
// floor's top at 400, its ceiling's underside at 50), and a floor of floor pieces one
// or two blocks deep for the voider, with room below it to run upside down.
#pragma once

#include <string>

#include "engine/base/real.h"
#include "tests/game/play_room.h"

namespace ritmo::testing {

inline constexpr double ceiling_underside = 50;

// A row of `kind` at height y along the room.
inline std::string row_of(const char* kind, double y, double width = 3000) {
    std::string out;
    for (int x = 0; x < width; x += 50)
        out += std::string("instance ") + kind + " " + std::to_string(x) + " " + std::to_string(static_cast<int>(y)) + "\n";
    return out;
}

// The spider's corridor, with more placed by the test.
inline std::string corridor(const std::string& placed = "") { return row_of("OBJ_0_SOLID", 0) + placed; }

// The voider's floor: floor pieces from 400 (one block deep, or two), the room 650 tall.
struct VoiderRoom : PlayRoom {
    explicit VoiderRoom(int depth = 1, int fps = 0, const std::string& placed = "")
        : PlayRoom(row_of("O_PISO_01", 400) + (depth > 1 ? row_of("O_PISO_01", 450) : "") + placed, fps, false, 3000,
                   650) {}
};

// The body stands on its floor side: still, and touching it.
inline bool stands(World& w, const Instance& body) {
    const double side = real_eq(globals_of(w).gravedad[0], -1) ? -1 : 1;
    return real_eq(body.vspeed, 0) && !w.place_free(body, body.x, body.y + side);
}

// The cube lands, the runner stops, and a body of `kind` made at height y falls onto its
// floor side and stands there.
inline Instance& standing_body(PlayRoom& p, int kind, double y) {
    p.land();
    Instance& body = p.still_body(kind, y);
    EXPECT_TRUE(p.s.step_until([&] { return stands(p.s.world(), body); }, 200)) << "never stood";
    p.s.step();
    return body;
}

}  // namespace ritmo::testing
