// tests/support/replay_input.h
// The committed level inputs: data/replays/ROOM.txt (60 steps a second) and ROOM-30.txt
// (30), each ending with "# steps N", the step at which its run is looked at.
#pragma once

#include <string>

namespace ritmo::testing {

struct ReplayInput {
    std::string script;
    int steps = 0;
};

// Reads data/replays/FILE. A missing file or a missing step count fails the calling test
// and leaves steps at 0.
ReplayInput read_replay(const std::string& file);

}  // namespace ritmo::testing
