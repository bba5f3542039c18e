// tools/difficulty.h
// How hard a level is, as figures measured of its proven run, and the row of its pack
// (tools/packs.def's DIFFICULTY lines) that the figures must fall within. The rows rise
// in the order a player meets the packs, and within a pack each level's band is a little
// higher than the one before: a level at `along` (0 the pack's first, 1 its last) is
// held to the half of the row's range of presses a second that starts `along` of the way
// up it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/packs.h"

namespace ritmo {

struct AutoplayResult;

struct DifficultyRow {
    const char* pack;
    double taps_least, taps_most;   // presses a second of play, at 60
    int window;                     // the narrowest window of any press at 60, in steps
    int p10_least, p10_most;        // the 10th percentile of the windows at 60, in steps
    double vehicles_least, vehicles_most;   // the share of the play a vehicle carries, where the course has one
    unsigned vocabulary;            // the pieces of tools/recipes.h the pack's courses use
};

std::span<const DifficultyRow> difficulty_rows();
// The row of a pack; the first row for a pack without one.
const DifficultyRow& difficulty_of(const Pack& pack);
// The narrowest window a press may have at a rate: at 30 half the row's, rounded up, and
// never fewer than two steps at either.
int least_window(const DifficultyRow& row, int fps);

struct Figures {
    double taps_per_second = 0;
    int narrowest = 0;   // 0 with no press
    int p10 = 0;
    double vehicle_share = 0;
};

// The figures of a run: its presses' windows as the automatic player measures them, and
// `vehicle` (by step) where a vehicle other than the cube is in play. Its presses a second
// are over `course_seconds`, the time the course runs, where given: in free movement the
// body stops at a block's face until it jumps, and a run that waits there takes longer
// than the course, its presses no fewer. Without it, over the run's own steps.
Figures measure_figures(const AutoplayResult& run, const std::vector<bool>& vehicle, int fps,
                        double course_seconds = 0);

// The presses a second a level at `along` is held to: half the row's range wide, from the
// bottom half for the pack's first level to the top half for its last.
struct TapsBand {
    double least, most;
};
TapsBand taps_band(const DifficultyRow& row, double along);

// Why figures at a rate fall outside the row's band for a level at `along`; "" within.
// Only the windows are asked of the run at 30. The windows are the presses' true windows,
// the later presses planned again: where a player may press and still complete the level,
// so a jump onto a platform and the jump from it are judged alike at either rate. `with_vehicle`: the course has a vehicle section.
std::string outside_row(const Figures& f, const DifficultyRow& row, double along, int fps, bool with_vehicle);

}  // namespace ritmo
