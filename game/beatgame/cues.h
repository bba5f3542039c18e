// game/beatgame/cues.h
// A stage's script as data: one text file a stage, data/stages/NIVEL_n_MAKE.cues, read
// the first time its stage is built and kept for the run. The file says the stage's song,
// its first theme, how its counter runs and its cues, each a frame and the operations it
// runs in order (the format is described at the top of every cue file). A file with any
// line that cannot be read is reported, each such line as FILE:LINE, and not played.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo {

class World;

namespace beat {

enum class CueOpKind {
    lives_add,   // +value while 0 < vida < guard_below
    lives_set,   // =value while 0 < vida < 5, or always when unguarded
    theme,       // timer `timer` (the theme) of the theme timer to `delay`
    clear,       // the stage object's timer 1 to `delay`
    speed_class, // g.nspeed = value
    factor,      // g.velocidad[0] = value
    mode,        // g.player = value
    dir,         // g.dir = value
    slot,        // emitter `emitter`'s timer `timer` to `delay`, flag of `flag_slot` to `repeat`
    block,       // the block timer's timer `timer` to `delay`
    tint,        // timer 1 of every hazard to `delay`
    end,         // one completion object
};

struct CueOp {
    CueOpKind kind;
    double value = 0;
    int delay = 0;
    int emitter = 0;
    int timer = 0;
    int flag_slot = 0;
    bool repeat = false;
    bool guarded = true;
    double guard_below = 5;
};

struct Cue {
    int frame = 0;
    std::vector<CueOp> ops;
};

struct StageScript {
    bool playable = false;         // read whole with no problem
    std::string song;              // a sound's name
    int theme = 0;                 // the theme the stage object's creation sets
    bool counter_always = false;   // counts every step, also with no player
    bool sets_factor = false;      // its creation also sets the speed factor
    double factor = 0;
    std::vector<Cue> cues;         // by frame, file order kept within a frame
    int last_frame() const { return cues.empty() ? 0 : cues.back().frame; }
};

struct CueProblem {
    int line;
    std::string what;
};

// Reads a cue file's text. `is_sound` says whether a name is a sound of the game.
StageScript read_stage_script(std::string_view text, const std::function<bool(std::string_view)>& is_sound,
                              std::vector<CueProblem>& problems);

// "data/stages/NIVEL_n_MAKE.cues", as messages name it.
std::string stage_file_name(int stage);

// Stage n's script (1 to 12), read once a run from the data folder; its problems (or a
// missing file) are reported on standard error the first time. An unplayable script for
// a stage outside 1 to 12.
const StageScript& stage_script(int stage);

// Stage n plays `script` in place of its file while this object lives; the file is read
// again after it. Tests play scripts of their own through the play room this way.
class StageScriptStandIn {
public:
    StageScriptStandIn(int stage, StageScript script);
    ~StageScriptStandIn();
    StageScriptStandIn(const StageScriptStandIn&) = delete;
    StageScriptStandIn& operator=(const StageScriptStandIn&) = delete;

private:
    int stage_;
};

}  // namespace beat
}  // namespace ritmo
