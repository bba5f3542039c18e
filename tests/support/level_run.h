// tests/support/level_run.h
// A committed input played as the command line plays it: through the start room into
// its level room, for the steps its file names, with no death on the way.
#pragma once

#include <functional>
#include <string>

#include "tests/support/replay_input.h"
#include "tests/support/scenario.h"

namespace ritmo::testing {

// Plays `input` in `s` from the start room, calling `watch` (when given) after every step.
// Fails the calling test at a death, or when the run did not end in `room` at a level end;
// true when it did.
bool play_to_level_end(Scenario& s, const ReplayInput& input, const std::string& room,
                       const std::function<void(Scenario&)>& watch = {});

}  // namespace ritmo::testing
