// The stage scripts: what a cue line means, the lines that cannot be read, and the files
// of data/stages/, each read whole and matching the stage list's facts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/beatgame/cues.h"
#include "game/state/assets.h"

namespace ritmo {
namespace {

using beat::CueOp;
using beat::CueOpKind;
using beat::CueProblem;
using beat::StageScript;

// Feeds cue text to the stage script reader and checks both the script that comes out and the
// problems reported. The first two tests use short texts on a common header, with a sound check
// that knows one song; the other two read the twelve stage files against the game's own sounds.
// The last test walks each script's cues in order, gathers the values they set and the state their
// slots end in, and compares these with a table row.
bool any_sound(std::string_view n) { return n == "M_SONG"; }

StageScript read(const std::string& text, std::vector<CueProblem>& problems) {
    return beat::read_stage_script(text, any_sound, problems);
}

const std::string head = "song M_SONG\ntheme 6\ncounter player\nset 1.1-1.3 2.1 B1-B2\n";

TEST(BeatCues, OperationsKeepTheirOrderAndRestWritesTheOthersOff) {
    std::vector<CueProblem> problems;
    // The cue's seven words become ten operations, since arm makes two here and rest makes three.
    const StageScript s = read(head + "cue 4 lives +1<4 theme 7@3 arm 1.2:2R 2.1:5O/3 rest block 1:9 tint 2 end\n",
                               problems);
    ASSERT_TRUE(problems.empty()) << problems.front().what;
    ASSERT_TRUE(s.playable);
    EXPECT_EQ(s.theme, 6);
    EXPECT_FALSE(s.counter_always);
    ASSERT_EQ(s.cues.size(), 1u);
    const std::vector<CueOp>& ops = s.cues[0].ops;
    std::vector<CueOpKind> kinds;
    for (const CueOp& o : ops) kinds.push_back(o.kind);
    // rest: 1.1 and 1.3 off (1.2 and 2.1 armed, B1 written by the block after it), B2 off.
    const std::vector<CueOpKind> expected = {CueOpKind::lives_add, CueOpKind::theme, CueOpKind::slot,
                                             CueOpKind::slot,      CueOpKind::slot,  CueOpKind::slot,
                                             CueOpKind::block,     CueOpKind::block, CueOpKind::tint,
                                             CueOpKind::end};
    EXPECT_EQ(kinds, expected);
    EXPECT_DOUBLE_EQ(ops[0].guard_below, 4);
    // A theme operation keeps its number in timer, so 7@3 gives timer 7 and delay 3.
    EXPECT_EQ(ops[1].timer, 7);
    EXPECT_EQ(ops[1].delay, 3);
    EXPECT_EQ(ops[3].emitter, 2);
    EXPECT_EQ(ops[3].flag_slot, 3) << "the /J form writes slot J's flag";
    EXPECT_FALSE(ops[3].repeat);
    // The slots that rest writes come in the set line's order, 1.1 before 1.3, with a delay of 0
    // for off.
    EXPECT_EQ(ops[4].timer, 1);
    EXPECT_EQ(ops[4].delay, 0);
    EXPECT_EQ(ops[5].timer, 3);
    EXPECT_EQ(ops[6].timer, 2) << "B2 by rest, at rest's place";
    EXPECT_EQ(ops[7].timer, 1);
    EXPECT_EQ(ops[7].delay, 9);
}

TEST(BeatCues, EveryLineThatCannotBeReadIsReportedWithItsLine) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Each why is only a piece of the expected message, so the wording around it can change
    // without breaking the test.
    const Case cases[] = {
        {"cue 5 jump 3", "unknown word"},
        {"cue 0 tint 2", "frame"},
        {"cue 2.5 tint 2", "frame"},
        {"cue 7 arm 4.1:2R", "emitter"},
        {"cue 7 arm 1.8:2R", "timer"},
        {"cue 7 arm 1.1:2X", "E.K:DR"},
        {"cue 7 theme 11", "theme"},
        {"cue 7 block 8:1", "timer"},
        {"cue 7 lives 5", "lives"},
        {"cue 7 clear", "lacks"},
        {"cue 7 class fast", "not a number"},
        {"theme 12", "theme"},
        {"song M_NONE", "no sound"},
        {"wobble 3", "unknown word"},
    };
    for (const Case& c : cases) {
        std::vector<CueProblem> problems;
        const StageScript s = read(head + "cue 3 tint 2\n" + c.line + "\n", problems);
        EXPECT_FALSE(s.playable) << c.line;
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].line, 6) << c.line;
        EXPECT_NE(problems[0].what.find(c.why), std::string::npos) << c.line << ": " << problems[0].what;
    }
    std::vector<CueProblem> problems;
    read(head + "cue 9 tint 2\ncue 8 tint 2\nbad\n", problems);
    ASSERT_EQ(problems.size(), 2u) << "every bad line is told";
    EXPECT_EQ(problems[0].line, 6) << "frames out of order";
    EXPECT_EQ(problems[1].line, 7);
}

TEST(BeatCues, EveryStageFileReadsWhole) {
    for (int n = 1; n <= 12; ++n) {
        const std::string path = data_folder() + "/stages/NIVEL_" + std::to_string(n) + "_MAKE.cues";
        const auto text = read_whole_file(path);
        ASSERT_TRUE(text) << path;
        std::vector<CueProblem> problems;
        const SoundRegistry& sounds = game_assets().sounds;
        const StageScript s =
            beat::read_stage_script(*text, [&](std::string_view name) { return sounds.find(name) >= 0; }, problems);
        EXPECT_TRUE(problems.empty()) << path << ":" << (problems.empty() ? 0 : problems[0].line);
        EXPECT_TRUE(s.playable) << path;
    }
}

// The stage list's columns, worked out from the files of all twelve stages.
TEST(BeatCues, TheFilesMatchTheStageList) {
    // One stage's expected facts. An end_frame of 0 stands for a script with no end operation, and
    // the sets hold the distinct values used, whatever their order or number of uses.
    struct Row {
        int stage;
        const char* song;
        int theme, first_cue_theme, cues, end_frame;
        std::set<double> modes, classes, factors;
        bool blocks;
        std::set<std::string> armed, repeating_after;
    };
    const std::set<std::string> e1 = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"};
    // Takes its first set by value, so e1 and thirteen stay as they were when a larger set is
    // built from them.
    auto with = [](std::set<std::string> a, const std::set<std::string>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const std::set<std::string> e3 = {"3.1", "3.2", "3.3", "3.4"};
    const std::set<std::string> thirteen = with(with(e1, {"2.1", "2.2"}), e3);
    const std::set<std::string> fourteen = with(thirteen, {"2.3"});
    const Row rows[] = {
        {1, "M_MIND_CONTROL", 6, 5, 9, 5450, {0}, {0, 1}, {1, 2}, false, thirteen, {}},
        {2, "M_HEAVEN", 2, 1, 15, 4830, {0}, {0, 1, 2}, {1, 2}, false, with(with(e1, {"2.1"}), e3), {}},
        {3, "M_SANTA", 3, 3, 23, 4640, {0}, {0, 1, 2, 3}, {1, 2}, false, thirteen, {}},
        {4, "M_HEARTBEAT", 4, 7, 21, 5580, {0}, {0, 1, 2}, {1}, false, thirteen, {}},
        {5, "M_GOODBYE", 5, 1, 27, 4620, {0}, {0, 1, 2}, {1}, false, thirteen, {}},
        {6, "M_A_HAPPY_DAY", 1, 1, 33, 3845, {0}, {0, 1, 2, 3}, {1, 2}, false, e1, {"1.1", "1.2", "1.3", "1.5"}},
        {7, "M_MEMORIES", 3, 1, 19, 6850, {0, 1}, {0, 1, 2, 3}, {1, 1.5, 2}, true, fourteen, {}},
        {8, "M_FRIENDS", 3, 2, 19, 5260, {0, 1}, {0, 1, 2, 3}, {1, 1.5, 2, 2.5, 3}, true, fourteen, {"3.4"}},
        {9, "M_EL_PASTEL", 3, 6, 19, 5760, {0, 1}, {0, 1, 2}, {1, 1.2, 2}, true, fourteen, {}},
        {10, "M_PARADISE", 3, 1, 20, 6450, {0, 1}, {0, 1, 2}, {1, 1.2, 1.5, 2}, true, fourteen, {}},
        {11, "M_QUILLON", 3, 2, 23, 5578, {0, 1}, {0, 1, 2}, {1, 1.5, 2}, true, fourteen, {}},
        {12, "M_FROZEN_HEART", 3, 7, 1, 0, {0}, {0}, {1}, false, {"1.2", "1.3", "2.1", "3.4"}, {"1.2", "1.3", "3.4"}},
    };
    const SoundRegistry& sounds = game_assets().sounds;
    for (const Row& row : rows) {
        const auto text = read_whole_file(data_folder() + "/stages/NIVEL_" + std::to_string(row.stage) + "_MAKE.cues");
        ASSERT_TRUE(text) << "stage " << row.stage << " has its file";
        std::vector<CueProblem> problems;
        const StageScript s =
            beat::read_stage_script(*text, [&](std::string_view name) { return sounds.find(name) >= 0; }, problems);
        ASSERT_TRUE(s.playable) << row.stage;
        EXPECT_EQ(s.song, row.song);
        EXPECT_EQ(s.theme, row.theme);
        EXPECT_EQ(static_cast<int>(s.cues.size()), row.cues) << row.stage;
        // Mode 0 counts as used from the start, so a script with no mode operation still yields
        // the {0} of its row.
        std::set<double> modes = {0}, classes, factors;
        std::set<std::string> armed;
        // Both maps keep the last write, as the cues are walked in order: a slot armed by one cue
        // and put off by a later one ends as not running.
        std::map<std::string, bool> running, flag;
        bool blocks = false, ends = false;
        int first_theme = -1;
        for (const beat::Cue& c : s.cues)
            for (const CueOp& o : c.ops) {
                const std::string slot = std::to_string(o.emitter) + "." + std::to_string(o.timer);
                switch (o.kind) {
                    case CueOpKind::theme:
                        if (c.frame == 1) first_theme = o.timer;
                        break;
                    case CueOpKind::mode: modes.insert(o.value); break;
                    case CueOpKind::speed_class: classes.insert(o.value); break;
                    case CueOpKind::factor: factors.insert(o.value); break;
                    case CueOpKind::slot:
                        // A delay of 0 puts the slot off, so it changes running but does not count
                        // as armed.
                        if (o.delay > 0) armed.insert(slot);
                        running[slot] = o.delay > 0;
                        // The flag goes under flag_slot, which can differ from the timer: 2.1:5O/3
                        // arms slot 2.1 but clears the flag of 2.3.
                        flag[std::to_string(o.emitter) + "." + std::to_string(o.flag_slot)] = o.repeat;
                        break;
                    case CueOpKind::block: blocks = blocks || o.delay > 0; break;
                    case CueOpKind::end: ends = true; break;
                    default: break;
                }
            }
        // Worked out after the last cue, because a later operation may still change a slot's timer
        // or its flag. Both must be on, and a flag that was never written reads as false.
        std::set<std::string> repeating_after;
        for (const auto& [slot, on] : running)
            if (on && flag[slot]) repeating_after.insert(slot);
        EXPECT_EQ(first_theme, row.first_cue_theme) << row.stage;
        // A last frame alone does not mean that the script ends, so stage 12, with one cue and no
        // end, gives 0.
        EXPECT_EQ(ends ? s.last_frame() : 0, row.end_frame) << row.stage;
        EXPECT_EQ(modes, row.modes) << row.stage;
        EXPECT_EQ(classes, row.classes) << row.stage;
        EXPECT_EQ(factors, row.factors) << row.stage;
        EXPECT_EQ(blocks, row.blocks) << row.stage;
        EXPECT_EQ(armed, row.armed) << row.stage;
        EXPECT_EQ(repeating_after, row.repeating_after) << row.stage;
    }
}

}  // namespace
}  // namespace ritmo
