// tests/game/play_room.h
// A small level built in a test: a room of 50 px blocks, the runner at its left end and
// whatever the test places, entered as after its warm-up, with the run state of a level
// room (auto-run, speed factor 1, gravity 1, running right).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/runner.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

// The floor's top, and the height at which a body stands on it (50 px at size 0.5).
inline constexpr double floor_top = 400;
inline constexpr double standing_y = floor_top - 25;

struct PlayRoom {
    Scenario s;

    // `placed`: room-file instance lines; `floor`: a floor of blocks along the room.
    explicit PlayRoom(std::string_view placed = "", int fps = 0, bool floor = true, double width = 3000,
                      double height = 500);

    Instance* cube() const { return s.first(k::O_PLAYER_01); }
    Instance* runner() const { return s.first(k::object294); }
    // Steps until the cube stands on the floor and its landing has settled.
    void land();
    // The input script's next step: a press (or release) of pointer 0 over the jump zone.
    void press_next_step();
    void release_next_step();
    // Holds the jump zone from the next step for n steps, then lets go.
    void hold_for(int n);
    // Stops the runner where it is (speed factor 0, recomputed next step).
    void stop_runner();

    // The body in play, of whatever vehicle; none between a death and the restart.
    Instance* body() const { return s.first(k::O_CONTROL_PLAYERS_ALV_XD); }
    // The cube gives way to a body of `kind` made at (x, y), as a vehicle portal makes it.
    Instance& become(int kind, double x, double y);
    // Stops the runner, then puts a body of `kind` at the runner's x and height y.
    Instance& still_body(int kind, double y);
};

}  // namespace ritmo::testing
