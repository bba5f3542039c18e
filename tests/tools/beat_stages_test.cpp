// The eleven beat stages the stage menu starts, each played from its development room
// with its own cue file and the player's lives kept at 5: the stage reaches its end cue
// and the stage menu with no death, and its course holds frame by frame as a table of
// frames and what stands then (themes, speed, mode, slabs and gravity, the slots that fire,
// what is made and what is cleared).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/state/assets.h"
#include "game/state/kinds/beatgame.h"
#include "game/state/kinds/element_kinds.h"
#include "tools/stage_run.h"

namespace ritmo {
namespace {

using Fact = std::function<bool(const StageStep&)>;
using Count = std::function<int(const StageStep&)>;
// Checks the steps [first, last] of the run; `where` names the row in a failure.
using Check = std::function<void(const StageRun&, int first, int last, const std::string& where)>;

// To the last frame of the stage's run (the counter runs on after the end cue).
constexpr double run_end = -1;

// One line of a stage's table: a stretch of frames and the check that must hold there. Rows are
// independent of each other, so they may overlap, come in any order and look at the same frame for
// different things.
struct Row {
    // Values of the stage's timeline counter, not indexes into the recorded steps; the test turns
    // them into indexes with at_frame. Both ends are included. 0 and run_end (-1) are taken as
    // marks, so neither can be used as a real last frame.
    double from, to;   // frames; `to` 0 for `from` alone
    const char* what;
    // Receives step indexes already resolved and checked by the test, so a check can index
    // run.steps from first to last without testing them again.
    Check check;
};

// ---- What holds at a step ----

Fact all_of(std::initializer_list<Fact> facts) {
    // The facts are copied into a vector that the lambda owns: the array behind an
    // initializer_list dies with the call that made it, while the returned Fact is kept in a Row
    // and called much later. An empty list would hold at every step.
    std::vector<Fact> v(facts);
    return [v](const StageStep& s) {
        return std::all_of(v.begin(), v.end(), [&](const Fact& f) { return f(s); });
    };
}
Fact theme(double k) {
    return [k](const StageStep& s) { return s.tema == k; };
}
// Class and factor are separate facts because neither gives the other: stage 4 runs at class 2
// with factor 1, stage 1 at class 1 with factor 2, and stage 9 at class 1 with factor 1.2.
Fact speed_class(double c) {
    return [c](const StageStep& s) { return s.nspeed == c; };
}
// Compared with ==, with no tolerance, so a row with 1.2 needs the step to hold the very same
// double as the literal 1.2.
Fact factor(double f) {
    return [f](const StageStep& s) { return s.velocidad == f; };
}
// In the tables 0 is free movement and 1 is the cube.
Fact mode(double m) {
    return [m](const StageStep& s) { return s.mode == m; };
}
// 1 is down and -1 reversed. It is a fact of its own because gravity can outlast the slab that set
// it: stage 9 has no slab from frame 5755 and gravity still at -1.
Fact gravity(double g) {
    return [g](const StageStep& s) { return s.gravedad == g; };
}
// One slab on the floor (1) or at the ceiling (-1), with gravity to match; 0 none.
Fact slab(int where) {
    // With 0 only the number of slabs is looked at and gravity may be anything; a row that cares
    // adds gravity() beside it. With 1 or -1 a second slab fails the fact even if the first is in
    // the right place.
    return [where](const StageStep& s) {
        if (where == 0) return s.slabs == 0;
        return s.slabs == 1 && s.slab == where && s.gravedad == where;
    };
}
Fact no_hazards() {
    return [](const StageStep& s) { return s.hazards == 0; };
}
// How many of the kind stand at the step, whenever they were made. made() below counts those
// created in that step alone, so the two together, as in stage 2's row for frame 3, say that the
// new one is also the only one.
Fact standing(int kind, int n) {
    return [kind, n](const StageStep& s) { return s.count(kind) == n; };
}
Fact made(int kind, int n) {
    return [kind, n](const StageStep& s) { return s.made_of(kind) == n; };
}
// Slot E.K's timer and repeat flag as the step leaves them.
Fact slot(int e, int k, int steps, bool repeat) {
    // E and K are numbered from 1 as in the slot names, but the arrays differ: the emitter index
    // starts at 0 and the slot index at 1, so slot 2.1 is slot[1][1]. Both fields must match,
    // which lets a row tell a slot that is off with its flag still set, as slot(3, 1, 0, true),
    // from one off with the flag cleared.
    return [=](const StageStep& s) { return s.timers.slot[e - 1][k] == steps && s.timers.repeat[e - 1][k] == repeat; };
}
// For rows where the repeat flag does not matter, such as a slot that only has to be off.
Fact slot_timer(int e, int k, int steps) {
    return [=](const StageStep& s) { return s.timers.slot[e - 1][k] == steps; };
}
// The flag alone is not enough, since it can stay set on a slot whose timer is 0 and which is
// therefore not running; the timer must be counting too.
Fact repeating(int e, int k) {
    return [=](const StageStep& s) { return s.timers.slot[e - 1][k] > 0 && s.timers.repeat[e - 1][k]; };
}
// The slots that fired in the step ("1.3", "2.1", ...).
std::set<std::string> fired(const StageStep& s) {
    // Builds the names in the same "E.K" form as the sets below, so that the two can be compared
    // as plain strings. A step in which nothing fires gives an empty set.
    std::set<std::string> out;
    for (int e = 1; e <= 3; ++e)
        for (int k = 1; k <= 7; ++k)
            if (s.slot_fired_now(e, k)) out.insert(std::to_string(e) + "." + std::to_string(k));
    return out;
}
// Fails on a missing slot as well as on an extra one, so it pins a whole wave in one step.
Fact fired_exactly(std::set<std::string> slots) {
    return [slots](const StageStep& s) { return fired(s) == slots; };
}
Fact fires_only(std::set<std::string> slots) {
    return [slots](const StageStep& s) {
        const std::set<std::string> f = fired(s);
        // std::includes needs both ranges sorted the same way, which std::set gives.
        return std::includes(slots.begin(), slots.end(), f.begin(), f.end());
    };
}
// A slot counts as running while its timer is above 0; the repeat flags are not read, so a flag
// left set on a stopped slot does not matter here.
Fact no_slot_running() {
    return [](const StageStep& s) {
        for (const auto& e : s.timers.slot)
            for (int t : e)
                if (t > 0) return false;
        return true;
    };
}
// A slot that fires in the step counts again by this period.
Fact rearms_with(int e, int k, int period) {
    // Steps in which the slot does not fire pass, so the fact can be asked of a long row. It says
    // nothing if the slot never fires there, which is why stage 6 also counts the markers, shots
    // and debris made over the same frames.
    return [=](const StageStep& s) { return !s.slot_fired_now(e, k) || s.timers.slot[e - 1][k] == period; };
}

// Must stay above `fourteen`, which is built from it: namespace-scope objects in one source file
// are initialised in the order they are written.
const std::set<std::string> thirteen = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7",
                                        "2.1", "2.2", "3.1", "3.2", "3.3", "3.4"};
// Takes the set by value, so the shared constants are not changed. Names are taken out first and
// then put in, so one given in both lists ends up in the set. but(thirteen, {"1.6"}) leaves twelve
// slots; taking out a name that is not there changes nothing.
std::set<std::string> but(std::set<std::string> all, std::initializer_list<const char*> out,
                          std::initializer_list<const char*> in = {}) {
    for (const char* o : out) all.erase(o);
    for (const char* i : in) all.insert(i);
    return all;
}
// The empty first list takes nothing out; 2.3, the moving block's slot, is added to the thirteen.
const std::set<std::string> fourteen = but(thirteen, {}, {"2.3"});

// ---- Checks over a row's steps ----

Check every(Fact f) {
    // Runs the fact on both end steps and on each one between. The failure is non-fatal, so the
    // test goes on to the next row.
    return [f](const StageRun& run, int first, int last, const std::string& where) {
        for (int n = first; n <= last; ++n)
            if (!f(run.steps[n])) {
                // Prints the whole state of the step and not just the fact that failed, because a
                // Fact is an opaque function and cannot tell which of its parts was false.
                ADD_FAILURE() << where << ": not so at frame " << run.steps[n].timeline << " (theme " << run.steps[n].tema
                              << ", class " << run.steps[n].nspeed << ", mode " << run.steps[n].mode << ", slabs "
                              << run.steps[n].slabs << " at " << run.steps[n].slab << ", gravity "
                              << run.steps[n].gravedad << ", hazards " << run.steps[n].hazards << ")";
                // Stops at the first bad step: a state that is wrong for a thousand frames gives
                // one failure, at the frame where it goes wrong.
                return;
            }
    };
}
// Adds the count up over the whole row and checks only the total, so it does not matter in which
// steps the things came. A total of 0 is the way to say that something never happens in the row,
// and a lower bound of 2 that it keeps coming.
Check in_all(Count c, int at_least, int at_most) {
    return [=](const StageRun& run, int first, int last, const std::string& where) {
        int total = 0;
        for (int n = first; n <= last; ++n) total += c(run.steps[n]);
        EXPECT_GE(total, at_least) << where;
        EXPECT_LE(total, at_most) << where;
    };
}
// The two bounds made equal, so a row can give a single number.
Check in_all(Count c, int exactly) { return in_all(std::move(c), exactly, exactly); }
// A Count for in_all, where made() is a Fact for every(): this one gives the number for each step
// and leaves the judging to the total.
Count made_of(int kind) {
    return [kind](const StageStep& s) { return s.made_of(kind); };
}
Count hazards_made() {
    return [](const StageStep& s) { return s.hazards_made; };
}
Count firings(int e, int k) {
    return [=](const StageStep& s) { return s.slot_fired_now(e, k) ? 1 : 0; };
}
// 1048576, far above any total a row can reach: an upper bound for rows where only the lower one
// matters.
constexpr int many = 1 << 20;

// ---- The stages ----

// A theme from the step after each cue up to the next cue's own step.
std::vector<Row> themes_after(std::initializer_list<std::pair<double, double>> cues) {
    // Each row starts one frame after its cue and includes the next cue's own frame, because a
    // theme shows from the step after the cue that writes it. With {1, 3}, {585, 2}, {1175, 9} the
    // rows are theme 3 on 2 to 585 and theme 2 on 586 to 1175. Cues must be in rising order with
    // no two on one frame: that would give a row ending before it starts, which the test rejects.
    std::vector<Row> rows;
    // Copied because an initializer_list has no indexing, and each row needs the next cue as well
    // as its own.
    const std::vector<std::pair<double, double>> v(cues);
    for (std::size_t n = 0; n < v.size(); ++n)
        rows.push_back({v[n].first + 1, n + 1 < v.size() ? v[n + 1].first : run_end, "the cue's theme",
                        every(theme(v[n].second))});
    return rows;
}

// Lets a stage mix rows written by hand with generated ones. The order is kept, but it only
// decides the order in which failures are reported.
std::vector<Row> join(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the test knows of one stage: the number it is started by, the timeline value at which its
// end cue must complete, and its table.
struct Stage {
    int number;
    double end_frame;
    std::vector<Row> rows;
};

std::vector<Stage> stages() {
    using namespace k;
    // Cues act through the slot timers, so their effects come some steps later. In stage 2 the
    // write at 2610 leaves slot 2.1 at 2 and the bullet is made at 2612; in stage 3 the end at
    // 4640 is followed by the slots at 4642 and the clear at 4643. A row must name the frame where
    // the effect shows, not the cue's. Moving a cue therefore moves several rows, and the ranges
    // on both sides of it.
    return {
        {1, 5450,
         {
             {1, 120, "nothing before frame 121", every(no_hazards())},
             {121, 0, "a shot, a marker and a pair of side bullets",
              every(all_of({made(O_ENE_03, 1), made(O_BEAT_04, 1), made(O_BALA_02, 2)}))},
             {122, 1019, "the side bullets came once", in_all(made_of(O_BALA_02), 0)},
             {122, 1019, "only the shots and markers repeat", every(fires_only({"1.3", "3.4"}))},
             {3671, 0, "the second half, twice as fast", every(all_of({speed_class(1), factor(2), theme(1)}))},
             {5455, 0, "the end's clear", every(no_hazards())},
             {5456, run_end, "no slot fires after the end", in_all(hazards_made(), 0)},
         }},
        {2, 4830,
         {
             {1, 2, "no hazard before frame 3", every(no_hazards())},
             {3, 0, "the first hazard is a marker", every(all_of({made(O_BEAT_04, 1), standing(O_BEAT_04, 1)}))},
             {1, run_end, "no pair of side bullets ever", in_all(made_of(O_BALA_02), 0)},
             {435, 0, "markers go on, debris repeats", every(all_of({repeating(3, 4), repeating(1, 5)}))},
             {2393, 0, "the second write of the bullet slot switches it off", every(slot(2, 1, 0, false))},
             {2394, 2396, "so no bullet comes", in_all(made_of(O_BALA_01), 0)},
             {2610, 0, "the second write of the bullet slot leaves it repeating", every(slot(2, 1, 2, true))},
             {2612, 0, "a bullet", every(made(O_BALA_01, 1))},
             {2610, 0, "the pulse slot is off with the flag of the marker's write", every(slot(3, 1, 0, true))},
             {3011, 3047, "theme 10", every(theme(10))},
             {3012, 0, "a whole wave", every(fired_exactly(but(thirteen, {"1.2", "2.2", "3.4"})))},
             {3013, 0, "cleared a step later, the bullet leaving its ring",
              every(all_of({no_hazards(), [](const StageStep& s) { return s.made_of(O_ONDA__E) >= 1; }}))},
             {3047, 0, "the next wave", every(fired_exactly(but(thirteen, {"2.2"})))},
             {3048, 0, "cleared too, under theme 1, the bullet leaving its ring",
              every(all_of({no_hazards(), theme(1), [](const StageStep& s) { return s.made_of(O_ONDA__E) >= 1; }}))},
             {3048, 3494, "runners, shots, risers and pulses repeat",
              every(all_of({repeating(1, 2), repeating(1, 3), repeating(1, 6), repeating(3, 1)}))},
             {3496, 3694, "theme 3 until the later write of theme 2 stands", every(theme(3))},
             {3695, 3794, "theme 7", every(theme(7))},
             {3795, 3935, "theme 2", every(theme(2))},
             {4830, 0, "the end", every(all_of({speed_class(0), factor(1)}))},
             {4833, 0, "the end's clear, after its end", every(no_hazards())},
             {4834, run_end, "no slot repeats after the end", in_all(hazards_made(), 0)},
         }},
        {3, 4640,
         join(join({{1, 2, "the creation's theme, and the first cue's the same", every(theme(3))},
                    {2257, 0, "the break's thirteen slots once", every(fired_exactly(thirteen))},
                    {2259, 0, "cleared four steps after the break", every(no_hazards())},
                    {2310, 2459, "twice as fast", every(all_of({speed_class(2), factor(2)}))},
                    {2760, 2899, "calm again", every(all_of({speed_class(0), factor(1)}))},
                    {4642, 0, "the end's slots once", every(fired_exactly(thirteen))},
                    {4643, 0, "the end's clear", every(no_hazards())},
                    {4644, run_end, "no slot repeats after the end", in_all(hazards_made(), 0)}},
                   themes_after({{1, 3},    {585, 2},  {1175, 9}, {1755, 1}, {2050, 9}, {2255, 0},
                                 {2310, 3}, {2460, 4}, {2610, 9}, {2760, 8}, {2900, 3}, {3050, 7},
                                 {3195, 8}, {3345, 9}, {3485, 1}, {3620, 9}, {3760, 7}, {3920, 4},
                                 {4050, 3}, {4210, 2}, {4340, 6}, {4490, 1}, {4640, 1}})),
              [] {
                  // From 2310 every cue clears the field one step after it.
                  std::vector<Row> rows;
                  // The end cue at 4640 is left out: its slots fire first, at 4642, and its clear
                  // has a row of its own at 4643. For 2310 this gives a single-frame row at 2311.
                  for (double f : {2310, 2460, 2610, 2760, 2900, 3050, 3195, 3345, 3485, 3620, 3760, 3920, 4050,
                                   4210, 4340, 4490})
                      rows.push_back({f + 1, 0, "cleared a step after its cue", every(no_hazards())});
                  // The lambda is called where it stands, so the loop can build rows inside the
                  // initialiser of the table.
                  return rows;
              }())},
        {4, 5580,
         {
             {1, 0, "the creation's theme", every(theme(4))},
             {2, 285, "the first cue's", every(theme(7))},
             {1820, 2049, "no speed class written at 1820: it stays 0",
              every(all_of({speed_class(0), [](const StageStep& s) { return s.timers.clear == 0; }}))},
             {2052, 0, "the break's repeating debris and bullet fire",
              every(all_of({made(O_ENE_05, 1), made(O_BALA_01, 1)}))},
             {2070, 0, "and are switched off before their next firing",
              every(all_of({slot_timer(1, 5, 0), slot_timer(2, 1, 0)}))},
             {2070, 4569, "the fast stretch", every(speed_class(2))},
             {4570, run_end, "calm to the end", every(speed_class(0))},
             {1, run_end, "speed factor 1 throughout", every(factor(1))},
             {5582, 0, "the end fires twelve slots, not the risers", every(fired_exactly(but(thirteen, {"1.6"})))},
             {5583, 0, "the end's clear", every(no_hazards())},
             {5584, run_end, "no slot repeats after the end", in_all(hazards_made(), 0)},
         }},
        {5, 4620,
         {
             {1, 689, "six pulses, at 181, 226, 271, 316, 361 and 406",
              every([](const StageStep& s) {
                  // Static, because the fact runs for each step of the row and the set need be
                  // built only once. The frames are 45 apart, so a seventh pulse would fall at
                  // 451; the row for 420 finds the slot's timer already at 0.
                  static const std::set<double> at = {181, 226, 271, 316, 361, 406};
                  // Asks for one pulse on the listed frames and none on the others, so a late
                  // pulse fails both at the frame it missed and, were that one passed, at the
                  // frame where it came.
                  return s.made_of(O_BEAT_01) == (at.count(s.timeline) ? 1 : 0);
              })},
             {420, 0, "the pulse slot off while its next firing is pending", every(slot_timer(3, 1, 0))},
             {692, 0, "armed again", every(made(O_BEAT_01, 1))},
             {2281, 2360, "theme 10", every(theme(10))},
             {2365, 0, "the clear five steps after the cue", every(no_hazards())},
             {2386, 0, "the clear a step after the cue", every(no_hazards())},
             {1, run_end, "speed factor 1 throughout", every(factor(1))},
             {4622, 0, "the end's slots once", every(fired_exactly(thirteen))},
             {4625, 0, "the end's clear", every(no_hazards())},
             {4626, run_end, "no slot repeats after the end", in_all(hazards_made(), 0)},
         }},
        {6, 3845,
         join({
                  {1, 2, "no hazard before frame 3", every(no_hazards())},
                  {3, 0, "the first hazard falls", every(all_of({made(O_ENE_05, 1), standing(O_ENE_05, 1)}))},
                  {1, run_end, "the first emitter alone",
                   in_all([](const StageStep& s) { return s.slot_fired[1] + s.slot_fired[2]; }, 0)},
                  {1900, 0, "the second cue of 1900 leaves debris one-shot", every(slot(1, 5, 2, false))},
                  {1902, 0, "one marker", every(made(O_BEAT_04, 1))},
                  {2070, 0, "the marker slot written off with its flag 1", every(slot(1, 1, 0, true))},
                  {2381, 2450, "theme 10", every(theme(10))},
                  {2380, run_end, "speed factor 2 from 2380", every(factor(2))},
                  {3340, 3499, "a cue of the speed class alone", every(speed_class(2))},
                  {3650, 3844, "and another", every(speed_class(2))},
                  {3845, 0, "the end", every(speed_class(0))},
                  {3846, run_end, "markers, shots and debris go on after the end",
                   in_all([](const StageStep& s) { return s.made_of(O_BEAT_04) > 0; }, 2, many)},
                  {3846, run_end, "shots", in_all(made_of(O_ENE_03), 2, many)},
                  {3846, run_end, "debris", in_all(made_of(O_ENE_05), 2, many)},
                  {3846, run_end, "the runner pairs' slot still counts",
                   every(all_of({repeating(1, 1), repeating(1, 2), repeating(1, 3), repeating(1, 5)}))},
                  {3846, run_end, "each at the periods of class 0",
                   every(all_of({rearms_with(1, 1, 50), rearms_with(1, 2, 300), rearms_with(1, 3, 50),
                                 rearms_with(1, 5, 50)}))},
              },
              themes_after({{2560, 3}, {2590, 2}, {2610, 3}, {2640, 2}, {2700, 9}, {2730, 7}, {2760, 8},
                            {2790, 7}, {2850, 1}, {2880, 7}, {2910, 1}, {2940, 7}, {3000, 6}, {3030, 8},
                            {3060, 6}, {3090, 8}, {3180, 4}, {3500, 5}}))},
        {7, 6850,
         {
             {1, 298, "no slab", every(slab(0))},
             {299, 750, "the floor slab, a step before the cube", every(slab(1))},
             {1, 299, "free movement", every(mode(0))},
             {300, 1199, "the cube", every(mode(1))},
             {300, 0, "the joystick angle 0", every([](const StageStep& s) { return s.dir == 0; })},
             {1, 301, "no hazard before frame 302", every(no_hazards())},
             {302, 0, "the first is a moving block", every(all_of({made(O_BLOCK_02, 1), standing(O_BLOCK_02, 1)}))},
             {751, 1200, "the ceiling, gravity reversed", every(slab(-1))},
             {751, 0, "the moving blocks go with the floor", every(standing(O_BLOCK_02, 0))},
             {752, 0, "the next one comes after the reversal", every(made(O_BLOCK_02, 1))},
             {1200, 0, "free movement under the ceiling", every(mode(0))},
             {1201, 1202, "the floor back for two steps", every(slab(1))},
             {1202, 0, "the last moving block", every(made(O_BLOCK_02, 1))},
             {1203, 0, "gone a step later with the floor", every(standing(O_BLOCK_02, 0))},
             {1200, 0, "the cube under the ceiling turned free is put below the slab, in the room",
              every([](const StageStep& s) { return s.y == 380 + 40; })},
             {1203, 4144, "free movement with no slab, gravity down",
              every(all_of({slab(0), gravity(1), mode(0)}))},
             {4145, 4935, "the floor again, five steps before the cube", every(slab(1))},
             {4150, 4934, "the cube", every(mode(1))},
             {4825, 4934, "at speed class 3", every(speed_class(3))},
             {4826, 4935, "under theme 10", every(theme(10))},
             {4935, 0, "free movement", every(mode(0))},
             {4936, 5944, "no slab, gravity down", every(all_of({slab(0), gravity(1), mode(0)}))},
             {5945, 6400, "the floor", every(slab(1))},
             {5950, run_end, "the cube to the end", every(mode(1))},
             {6401, 6850, "the ceiling, gravity reversed", every(slab(-1))},
             {6851, run_end, "no slab and gravity left reversed", every(all_of({slab(0), gravity(-1)}))},
             {6851, run_end, "the completion took the cube away before it could rise out",
              every([](const StageStep& s) { return !s.player_present && !s.death; })},
         }},
        {8, 5260,
         {
             {1, 1074, "no slab", every(slab(0))},
             {1075, 1600, "the floor, five steps before the cube", every(slab(1))},
             {1080, 2099, "the cube", every(mode(1))},
             {1601, 1775, "ceiling", every(slab(-1))},
             {1776, 1850, "floor", every(slab(1))},
             {1851, 1880, "ceiling", every(slab(-1))},
             {1881, 1910, "floor", every(slab(1))},
             {1911, 1950, "ceiling", every(slab(-1))},
             {1951, 1980, "floor", every(slab(1))},
             {1981, 2010, "ceiling", every(slab(-1))},
             {2011, 2051, "floor", every(slab(1))},
             {1981, 2050, "theme 10", every(theme(10))},
             {1880, 2099, "the top speed", every(all_of({speed_class(3), factor(3)}))},
             {2052, 2099, "48 steps of the cube with no slab", every(all_of({slab(0), mode(1)}))},
             {2100, 3169, "free movement, no slab", every(all_of({slab(0), mode(0)}))},
             {3170, 3690, "the floor made in the step of the cube", every(all_of({slab(1), mode(1)}))},
             {3691, 4179, "ceiling", every(slab(-1))},
             {4180, 4189, "floor", every(slab(1))},
             {4190, 4200, "no block at all", every(all_of({slab(0), standing(O_BLOCK_02, 0)}))},
             {4200, run_end, "free movement to the end", every(mode(0))},
             {4202, 0, "the last moving block, in free movement", every(made(O_BLOCK_02, 1))},
             {5262, run_end, "the markers go on after the end", every(repeating(3, 4))},
             {5262, run_end, "and come", in_all(made_of(O_BEAT_04), 2, many)},
         }},
        {9, 5760,
         {
             {1, 2, "no hazard before frame 3", every(no_hazards())},
             {3, 0, "runners, a shot and side bullets",
              every(all_of({made(O_ENE_02, 2), made(O_ENE_03, 1), made(O_BALA_02, 2)}))},
             {1, 1441, "no sliding block before 1442", in_all(made_of(O_BLOCK_02), 0)},
             {1442, 0, "the first", every(made(O_BLOCK_02, 1))},
             {1435, 1800, "the floor, five steps before the cube", every(slab(1))},
             {1440, 2519, "the cube", every(mode(1))},
             {1801, 2160, "ceiling", every(slab(-1))},
             {1801, 0, "the sliding blocks go with the floor", every(standing(O_BLOCK_02, 0))},
             {2160, 0, "the two cues of 2160, the second's writes standing",
              every(all_of({speed_class(1), factor(1.2), theme(1)}))},
             {2161, 2520, "theme 6, theme 3 never showing", every(theme(6))},
             {2161, 2514, "floor", every(slab(1))},
             {2515, 4314, "no slab", every(slab(0))},
             {2520, 4319, "free movement", every(mode(0))},
             {2832, 0, "a wave", in_all(hazards_made(), 10, many)},
             {2833, 0, "cleared a step later, under theme 0", every(all_of({no_hazards(), theme(0)}))},
             {4315, 4680, "floor", every(slab(1))},
             {4320, 5759, "the cube", every(mode(1))},
             {4681, 5040, "ceiling", every(slab(-1))},
             {5041, 5400, "floor", every(slab(1))},
             {5401, 5754, "ceiling", every(slab(-1))},
             {4681, 0, "the sliding blocks go with the floor", every(standing(O_BLOCK_02, 0))},
             {5401, 0, "and again", every(standing(O_BLOCK_02, 0))},
             {5755, run_end, "no slab, gravity left reversed", every(all_of({slab(0), gravity(-1)}))},
             {5760, run_end, "free movement at the end", every(mode(0))},
         }},
        {10, 6450,
         {
             {1, 1554, "no slab, gravity down", every(all_of({slab(0), gravity(1)}))},
             {1555, 2220, "the floor", every(slab(1))},
             {1560, 2219, "the cube", every(mode(1))},
             {2220, 3869, "free movement", every(mode(0))},
             {2221, 2224, "the ceiling", every(slab(-1))},
             {2222, 0, "every slot once", every(fired_exactly(fourteen))},
             {2223, 0, "cleared", every(no_hazards())},
             {2225, 3864, "no slab, gravity left up", every(all_of({slab(0), gravity(-1)}))},
             {3865, 4200, "the floor", every(slab(1))},
             {3870, 4999, "the cube", every(mode(1))},
             {4201, 4590, "the ceiling", every(slab(-1))},
             {4591, 4969, "the floor", every(slab(1))},
             {4970, 4999, "30 steps of the cube with no slab",
              every(all_of({slab(0), mode(1)}))},
             {5000, run_end, "free movement, no slab, gravity down", every(all_of({slab(0), mode(0), gravity(1)}))},
             {6452, 0, "the end's slots once, all but the moving block", every(fired_exactly(but(fourteen, {"2.3"})))},
             {6453, run_end, "no slot left running", every(no_slot_running())},
         }},
        {11, 5578,
         {
             {1, 1075, "no slab", every(slab(0))},
             {1076, 2160, "the floor, twelve steps before the cube", every(slab(1))},
             {1088, 2159, "the cube", every(mode(1))},
             {1360, 1631, "speed factor 1.5", every(factor(1.5))},
             {1632, 2159, "speed factor 2", every(factor(2))},
             {2160, 3337, "free movement", every(mode(0))},
             {2161, 3335, "no slab", every(slab(0))},
             {2250, 3337, "speed factor 2 in free movement", every(all_of({speed_class(2), factor(2)}))},
             {3336, 3610, "the floor, two steps before the cube", every(slab(1))},
             {3338, 4425, "the cube", every(mode(1))},
             {3338, run_end, "calm to the end", every(all_of({speed_class(0), factor(1)}))},
             {3611, 3882, "ceiling", every(slab(-1))},
             {3883, 4154, "floor", every(slab(1))},
             {4155, 4426, "ceiling", every(slab(-1))},
             {4426, run_end, "free movement to the end", every(mode(0))},
             {4427, run_end, "no slab", every(slab(0))},
             {4426, 0, "the cube under the ceiling turned free is put below the slab, in the room",
              every([](const StageStep& s) { return s.y == 380 + 40; })},
             {4155, run_end, "gravity left reversed to the end", every(gravity(-1))},
             {4428, 0, "a moving block, in free movement", every(made(O_BLOCK_02, 1))},
             {5580, 0, "the end's slots once, after the end object", every(fired_exactly(fourteen))},
         }},
    };
}

// The parameter is the stage number, so each stage is a test of its own and can be run or fail
// alone.
class BeatStageCourse : public ::testing::TestWithParam<int> {};

// Plays the stage once, recording each step, then judges the recording: first that the run ended
// properly, then the player's course, then the table row by row. Nothing is played again for a
// row, so rows cost only a walk over the steps.
TEST_P(BeatStageCourse, PlaysToItsEndAsItsTableSays) {
    const int number = GetParam();
    // Kept in a variable because `stage` is an iterator into it and is used to the end of the
    // test.
    const std::vector<Stage> all = stages();
    const auto stage = std::find_if(all.begin(), all.end(), [&](const Stage& s) { return s.number == number; });
    ASSERT_NE(stage, all.end());
    StageRunOptions options;
    options.stage = number;
    options.keep_alive = true;
    const StageRun run = record_stage_run(game_assets(), options);
    // Fatal, since a recording with problems is no ground for the checks below. The message is
    // evaluated only when the assertion fails, so front() is not called on an empty list.
    ASSERT_TRUE(run.problems.empty()) << run.problems.front();

    // The end cue's completion, on the end frame, with no death before it, and the stage
    // menu after its message.
    const int end = run.completion();
    // Must come before the next line, which uses `end` as an index.
    ASSERT_GE(end, 0) << "stage " << number << " never completes";
    EXPECT_DOUBLE_EQ(run.steps[end].timeline, stage->end_frame);
    // -1 stands for no death in the run. It is an EXPECT, so the table is still checked after a
    // death and shows how the course went.
    EXPECT_EQ(run.first_death(), -1);
    // Needed before the table is run, because the last step of the run_end rows is found by going
    // back from the menu's step.
    ASSERT_GE(run.stage_menu(), 0);
    // The same id has to last from frame 1 up to the completion: a change would mean that the
    // player was replaced on the way. The step of the completion is left out, as the player may be
    // taken away there, as in stage 7.
    const std::uint64_t player = run.steps[run.at_frame(1)].player_id;
    for (int n = run.at_frame(1); n < end; ++n) ASSERT_EQ(run.steps[n].player_id, player) << "the first player";

    // The player never leaves the room wholly (its shape is 80 x 80 about its origin): a
    // kept life would hide the death that leaving brings. A cube with no slab stands on the
    // edge floor below the room's bottom edge, partly inside.
    for (int n = run.at_frame(1); n < end; ++n) {
        const StageStep& s = run.steps[n];
        // The limits are the room widened by the 40 that the shape reaches from its origin: 0 - 40
        // and 1920 + 40 across, 0 - 40 and 1080 + 40 down. At x = 1959 a strip 1 wide is still
        // inside; at 1960 nothing is. The assertion is fatal, so only the first such frame is
        // reported.
        ASSERT_TRUE(s.player_present && s.x > -40 && s.x < 1960 && s.y > -40 && s.y < 1120)
            << "frame " << s.timeline << ": the player at (" << s.x << ", " << s.y << ")";
    }

    // The step before the menu may already be without the stage, so go back to the last step in
    // which it is present. Rows ending at run_end stop there, and what comes between the stage and
    // the menu is not judged by them.
    int last = run.stage_menu() - 1;
    while (last > 0 && !run.steps[last].stage_present) --last;
    for (const Row& row : stage->rows) {
        // Writes run_end as words and drops the decimals of the other frames, so a failure reads
        // "stage 3, frame 2310 to 2459: twice as fast".
        auto frame = [](double f) { return f == run_end ? std::string("the end") : std::to_string(static_cast<int>(f)); };
        const std::string where = "stage " + std::to_string(number) + ", frame " + frame(row.from) +
                                  (row.to != 0 ? " to " + frame(row.to) : "") + ": " + row.what;
        const int first = run.at_frame(row.from);
        // The two marks are tested before at_frame is called, since neither is a frame to look up:
        // 0 repeats the first step and run_end takes the step found above.
        const int upto = row.to == 0 ? first : row.to == run_end ? last : run.at_frame(row.to);
        // A frame that is not in the run gives a negative index; stop here, before a check reads
        // the steps with it.
        ASSERT_GE(first, 0) << where;
        // A range the wrong way round would make the check's loop run zero times and so pass
        // without looking at anything.
        ASSERT_GE(upto, first) << where;
        row.check(run, first, upto, where);
    }
}

// Range leaves out its upper end, so 1 to 12 gives stages 1 to 11. A new stage needs this bound
// raised as well as an entry in stages(); with the bound alone, the lookup by number fails the
// test. The suffix must be unique and made of letters, digits or underscores, as in "Stage7".
INSTANTIATE_TEST_SUITE_P(Stages, BeatStageCourse, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

}  // namespace
}  // namespace ritmo
