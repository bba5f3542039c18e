// tools/autoplay.h
// The automatic player: plays a level room as the command line plays it (through the
// start room, seed 1) and searches over presses on the jump zone for a run that reaches
// the level end. Every step on which the cube stands is a choice, to tap or not; the
// world's save state at each choice lets a death take the search back to the latest
// choice left untried. In free-movement rooms D is held from the first step.
#pragma once

#include <cstdint>
#include <string>

namespace ritmo {

struct GameAssets;

struct AutoplayLimits {
    long max_steps = 150000;   // steps simulated in all, over every branch
    int max_run_steps = 6000;  // a run longer than this has lost its way
    int stall_steps = 90;      // steps without the runner moving right count as a death
    int memory = 240;          // choices kept to go back to
};

struct AutoplayResult {
    bool completed = false;
    std::string script;        // input lines, in the command line's format
    int steps = 0;             // the step at which the completion object stood
    long simulated = 0;        // steps simulated in the search
    std::string why;           // when not completed
};

// The room must be among the assets' rooms, with its set-up registered.
AutoplayResult autoplay(const GameAssets& assets, const std::string& room, int fps,
                        const AutoplayLimits& limits = {});

// Plays a script from the start in a fresh world; true when a completion object stood
// by step `steps` with no death after it.
bool replay_completes(const GameAssets& assets, const std::string& room, int fps, const std::string& script,
                      int steps);

// The file as committed: a header, the script, and "# steps N" last.
std::string replay_file_text(const std::string& room, int fps, const AutoplayResult& r);

}  // namespace ritmo
