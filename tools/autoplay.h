// tools/autoplay.h
// The automatic player: plays a level room as the command line plays it (through the
// start room, seed 1) and searches over the player's choices for a run that reaches the
// level end (the level end itself: a body that leaves the room completes the level too,
// but that proves nothing of the course). The search is depth first, the death its pruning signal: at each choice the
// world is kept as a save state, the first option is played on, and a death (or a run
// that stops moving on) takes it back to the latest choice with an option left untried.
// A choice already met (the same body state at the same step) is not searched twice.
//
// What a choice offers depends on the body in play: the cube and the ball may tap the
// jump zone on each step they stand (or touch an orb), the UFO and the swing every few
// steps; the ship, the wave and the robot keep or change the pointer's hold every few
// steps. In free movement D is held from the first step, and each choice may also let it
// go or hold A instead.
//
// A level built in the editor is played the same way, opened at the start as
// `ritmo --level N --save-dir D` opens it: once the editor room has settled a Space release
// starts its test, and the run is complete when the test's body leaves the room past its
// right edge with no death since the test began (an editor level has no level end of its
// own; leaving by another side does not count).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

struct AutoplayLimits {
    long max_steps = 3000000;   // steps simulated in all, over every branch
    int max_run_steps = 20000;  // a run longer than this has lost its way
    int stall_steps = 90;       // steps (at 60; half as many at 30) without the runner moving right count as a death
    int held_back_steps = 12;   // and past these (at 60; half as many at 30) when it stood against a block
    int memory = 120;           // save states of the run kept to go back to, one every fifth of a second
    bool every_coin = false;    // a run must also take every coin of the room
    bool margins = true;        // measure the window of every press of the run found
    bool true_windows = true;   // and its window with the later presses planned again
    long window_budget = 40000; // steps simulated in all by the search from one moved press
    int jobs = 0;               // worlds measuring the windows side by side; 0: the machine's cores
};

// One press of the run found and its window: the steps at which that press (with its
// release as far after it) could stand instead, every other event of the input left as it
// is, and the body still lives half a second past the next press, or past a second after
// this one when the next comes later (or reaches the level end). The window is searched
// outward from the press, up to half a second either way.
//
// Its true window plans the later presses again: the steps at which the press may stand
// (its release as far after it when it is a tap, else let go when the search decides) and
// some input from there still completes the level, found by a search from the moved press
// within the limits' window budget. It holds the first, and is searched outward from that
// up to the same half second, each way until a step fails.
struct ChoiceWindow {
    int step = 0;       // the press's step in the input
    int earliest = 0;   // the first and last steps of its window, the press's own among them
    int latest = 0;
    int true_earliest = 0;   // the same of its true window
    int true_latest = 0;
    int width() const { return latest - earliest + 1; }
    int true_width() const { return true_latest - true_earliest + 1; }
};

struct AutoplayResult {
    bool completed = false;
    std::string script;        // the input, in the command line's format
    int steps = 0;             // the completion step: the step at which the completion object stood
    long simulated = 0;        // steps simulated in the search (and the margins)
    std::string why;           // when not completed
    std::vector<ChoiceWindow> choices;   // every press of the input, in order, with its window
    int narrowest = 0;         // the narrowest window of them, in steps; 0 when there is no press
    int narrowest_true = 0;    // the narrowest true window of them
    int coins = 0;             // coins of the room the run takes
    int coins_in_room = 0;     // coins the room places
    double seconds = 0;        // wall-clock time of the search and the margins, told and never read
};

// A level's figures from the windows of its presses: the narrowest, the 10th percentile and
// the median (nearest rank, in steps), and the presses per second of play to the completion.
struct WindowFigures {
    int narrowest = 0, p10 = 0, median = 0;
    double taps_per_second = 0;
};
WindowFigures window_figures(const AutoplayResult& r, int fps, bool true_windows);

// What is played: a level room, or an editor level of a save folder. The search and
// every replay of an editor level run on a copy of the folder's files, so they change
// nothing of the player's and each starts from the same ones.
struct AutoplayTarget {
    std::string room;       // the room played: the level room, or the editor's
    int level = -1;         // an editor level: its number, "N.ini" in save_dir
    std::string save_dir;

    bool editor_level() const { return level >= 0; }
    static AutoplayTarget level_room(std::string room);
    static AutoplayTarget saved_level(int number, std::string save_dir);
};

// The room must be among the assets' rooms, with its set-up registered.
AutoplayResult autoplay(const GameAssets& assets, const AutoplayTarget& course, int fps,
                        const AutoplayLimits& limits = {});
AutoplayResult autoplay(const GameAssets& assets, const std::string& room, int fps,
                        const AutoplayLimits& limits = {});

// Plays a script from the start in a fresh world; true when the course was completed by
// step `steps`: a level room's level end reached (leaving the room completes a level too,
// and does not count) with no death after it, an editor level's body gone past the right
// edge with no death at all.
bool replay_completes(const GameAssets& assets, const AutoplayTarget& course, int fps, const std::string& script,
                      int steps);
bool replay_completes(const GameAssets& assets, const std::string& room, int fps, const std::string& script,
                      int steps);

// The file as committed: a header, the script, and "# steps N" last.
std::string replay_file_text(const AutoplayTarget& course, int fps, const AutoplayResult& r);
std::string replay_file_text(const std::string& room, int fps, const AutoplayResult& r);

// The coin kinds a run can take (the ten counted ones and the uncounted one).
const std::vector<int>& coin_kinds();

}  // namespace ritmo
