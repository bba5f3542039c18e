// tools/stage_run.h
// A beat stage played headless as the command line plays `--room R_DEV_BEAT_nn` (through
// the start room, seed 1, the desktop rules), with an input script or none, and what
// happened recorded step by step as plain data: the stage's counter, the beat globals its
// cues write, every timer the cues arm and when each fired, what was made and what stands
// by kind, the slabs, the player, the completion and the death. Optionally the player's
// lives are put back to 5 before every step, so that a run with no input plays the whole
// stage. The tests of the stages and the timeline pictures read the same record.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

struct StageRunOptions {
    int stage = 1;              // 1 to 12: R_DEV_BEAT_nn
    std::string input;          // an input script in the command line's format ("" none)
    bool keep_alive = false;    // the player's lives back to 5 before every step
    int fps = 0;                // as --fps (0: the saved setting)
    // Steps played: 0 plays until the room after the stage's completion (the stage menu)
    // is reached, or `limit` steps, whichever comes first.
    int steps = 0;
    int limit = 20000;
    std::string save_dir;       // "" a fresh folder of the run's own, removed after it
};

// Where a timer of the cues stands after a step: its count (0 off) and, for the
// emitters' slots, the repeat flag. A timer fired in a step if it stood at 1 after the
// step before (the engine counts down in each step's timer phase and fires at 0).
struct StageTimers {
    std::array<std::array<int, 8>, 3> slot{};      // [emitter 1..3 as 0..2][timer 1..7]
    std::array<std::array<bool, 8>, 3> repeat{};   // their flags, uno .. siete
    std::array<int, 8> block{};                    // the block timer's timers 1..7
    std::array<int, 11> theme{};                   // the theme timer's timers 0..10
    int clear = 0;                                 // the stage object's timer 1
};

struct StageStep {
    std::uint64_t step = 0;       // the world's step count after it: the input's step number
    std::string room;
    bool stage_present = false;
    double timeline = -1;         // the stage object's counter; -1 with no stage object
    // The beat globals the cues write.
    double tema = 0, nspeed = 0, velocidad = 0, mode = 0, gravedad = 0, dir = 0;
    StageTimers timers;
    // Timers that fired in this step: bit k of slot_fired[e] for emitter e+1's timer k,
    // bit k of block_fired and theme_fired, and the clear.
    std::array<std::uint8_t, 3> slot_fired{};
    std::uint8_t block_fired = 0;
    std::uint16_t theme_fired = 0;
    bool clear_fired = false;
    std::map<int, int> made;      // kind -> instances made in this step (still there at its end)
    std::map<int, int> standing;  // kind -> instances at the step's end
    // The hazards (every kind that counts as O_ENE_01): made in this step, standing.
    int hazards_made = 0;
    int hazards = 0;
    // The slabs: how many, and where the first lies (1 floor, -1 ceiling, 0 none).
    int slabs = 0;
    int slab = 0;
    // The player (the first one, if any).
    bool player_present = false;
    std::uint64_t player_id = 0;
    double vida = 0, x = 0, y = 0, activo = 0;
    bool hit = false;             // it lost a life in this step (the same player as before)
    int completions = 0;          // O_GG_new standing
    bool completion_made = false; // one was made in this step
    bool death = false;           // O_MUERTE standing
    bool death_made = false;

    int count(int kind) const {
        auto it = standing.find(kind);
        return it == standing.end() ? 0 : it->second;
    }
    int made_of(int kind) const {
        auto it = made.find(kind);
        return it == made.end() ? 0 : it->second;
    }
    bool slot_fired_now(int emitter, int timer) const { return (slot_fired[emitter - 1] >> timer) & 1; }
};

struct StageRun {
    std::vector<std::string> problems;   // the input's lines that could not be read
    std::vector<StageStep> steps;        // one a step played, in order
    // Indices into steps (-1 when it never happened): the first step whose counter stood
    // at frame F, the first completion, the first death, the first step in the stage menu.
    int at_frame(double frame) const;
    int completion() const;
    int first_death() const;
    int stage_menu() const;
};

// Plays the stage as the options say, over the game's tables.
StageRun record_stage_run(const GameAssets& assets, const StageRunOptions& options);

// "R_DEV_BEAT_nn".
std::string stage_dev_room(int stage);

}  // namespace ritmo
