// tools/dodger.h
// The automatic dodger: plays a beat stage from its development room R_DEV_BEAT_nn as the
// command line plays it (through the start room, seed 1, the desktop rules: W, A, S and D
// and the mouse on the action button) and searches for an input that plays the stage to
// its end with no death.
//
// The search is depth first over choices a fixed number of steps apart, each kept as a
// save state. At a choice every option is played for those steps and scored by the
// nearest the player came to a hazard; they are then tried best first, and a life lost
// beyond what the run is allowed takes the search back to the next option, or to an
// earlier choice. Only when the search has gone back and forth for a while without
// getting further (no branch it can reach avoids the hit) is the run allowed one more lost
// life. A death always takes it back. The search reads no clock: the same stage and
// budget give the same input on any machine.
//
// In free movement the options are the nine key states (none; W, A, S or D alone; two
// neighbours of them), each with or without a dash on the action button; as a gravity
// cube, A, D or neither, with the button held or not.
#pragma once

#include <string>
#include <vector>

#include "game/state/assets.h"

namespace ritmo {

struct DodgerLimits {
    long budget = 4000000;   // steps simulated in all, over every option and branch
    int every = 6;           // steps between two choices
    int patience = 3000;     // options failed at or behind the furthest choice before a lost life is allowed
    int memory = 400;        // choices kept to go back to
};

// What a run of a stage's input did, step by step as the command line plays it.
struct StageRunFacts {
    int end_step = 0;          // the step at which the completion object first stood (0: never)
    double end_frame = 0;      // the stage object's counter at that step
    int menu_step = 0;         // the first step at which the stage menu's room stood (0: never)
    bool died = false;         // a death effect stood before the completion
    bool first_player = true;  // the player in play at the completion is the first one
    std::vector<int> losses;   // the steps at which a life was lost, before the completion
    int fewest_lives = 5;      // the fewest lives the player held, before the completion
    bool proven() const { return end_step > 0 && menu_step > 0 && !died && first_player; }
};

struct DodgerResult {
    bool completed = false;
    std::string script;   // the input, in the command line's format
    StageRunFacts facts;  // the input played again, from the start
    long simulated = 0;   // steps simulated by the search
    double seconds = 0;   // wall-clock time taken (reported, never read by the search)
    std::string why;      // when not completed
};

// Searches for stage `stage`'s input (1 to 11). The room must be among the assets' rooms.
DodgerResult dodge(const GameAssets& assets, int stage, const DodgerLimits& limits = {});

// Plays an input through the start room into R_DEV_BEAT_nn (seed 1) for `steps` steps, or
// until the stage menu is reached when steps is 0, and says what the run did (from the
// stage run recorder's record). The save folder is a scratch one of its own.
StageRunFacts play_stage_input(const GameAssets& assets, int stage, int fps, const std::string& script,
                               int steps = 0);

// The file as committed: a header, the input, and "# steps N" last (N the step at which
// the stage menu is reached).
std::string stage_input_file_text(int stage, const DodgerResult& r);

}  // namespace ritmo
