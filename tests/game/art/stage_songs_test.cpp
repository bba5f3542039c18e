// The beat stages' songs, composed on their stages' cues: their scores as data.
#include "game/art/stage_songs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/beatgame/controller.h"
#include "game/beatgame/cues.h"
#include "game/state/assets.h"

namespace ritmo {
namespace {

const SoundInfo& song_of(int stage) { return *game_assets().sounds.get(beat_stage_song(stage)); }

// The cue frames of a stage, each once (two cues may share one).
std::vector<int> cue_frames(const beat::StageScript& s) {
    std::vector<int> out;
    for (const beat::Cue& c : s.cues)
        if (out.empty() || out.back() != c.frame) out.push_back(c.frame);
    return out;
}

double seconds_at(const music::Score& s, double beat) { return beat * s.seconds_per_beat(); }

// The beat a note or section stands on, in steps of the play room from the song's start.
double frame_at(const music::Score& s, double beat) { return seconds_at(s, beat) * 60; }

bool is_melodic(const music::Note& n) { return !music::is_drum(n.instrument); }

TEST(StageSongs, EveryStageHasItsScriptAndItsSong) {
    for (int stage = 1; stage <= 12; ++stage) {
        EXPECT_TRUE(beat::stage_script(stage).playable) << "stage " << stage;
        EXPECT_EQ(stage_of_song(song_of(stage).name), stage);
    }
    EXPECT_EQ(stage_of_song("MQL_WILDFIRE"), 0);
    EXPECT_EQ(stage_of_song(""), 0);
}

// A song lasts its stage and the end message's four seconds; stage 12, with no end, two
// minutes; the table's length is the score's.
TEST(StageSongs, EverySongLastsItsStageAndFourSecondsMore) {
    for (int stage = 1; stage <= 12; ++stage) {
        const beat::StageScript& script = beat::stage_script(stage);
        if (!script.playable) continue;
        const music::Score score = compose_sound(song_of(stage));
        const bool ends = stage != 12;
        const double least = ends ? script.last_frame() / 60.0 + 4 : 120;
        EXPECT_GE(score.length_seconds(), least) << "stage " << stage;
        EXPECT_LT(score.length_seconds(), least + 0.01) << "stage " << stage;
        EXPECT_NEAR(score.length_seconds(), song_of(stage).length_seconds, 1e-9) << "stage " << stage;
        EXPECT_FALSE(score.looped) << "stage " << stage << ": a stage song plays once";
    }
}

// The score's sections start on the stage's cue frames, one a frame, one after another to
// the song's end; every note stands on the sixteenths counted from its section's cue and
// sounds no further than the next cue.
TEST(StageSongs, TheSectionsStartOnTheStagesCueFrames) {
    for (int stage = 1; stage <= 12; ++stage) {
        const beat::StageScript& script = beat::stage_script(stage);
        if (!script.playable) continue;
        const music::Score score = compose_sound(song_of(stage));
        const std::vector<int> frames = cue_frames(script);
        ASSERT_EQ(score.sections.size(), frames.size()) << "stage " << stage;
        int bar = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const music::Section& sec = score.sections[i];
            EXPECT_NEAR(frame_at(score, sec.first_beat), frames[i], 1e-6) << "stage " << stage << " section " << i;
            EXPECT_EQ(sec.first_bar, bar) << "stage " << stage << " section " << i;
            bar += sec.bars;
        }
        EXPECT_EQ(bar, score.bars) << "stage " << stage;
        std::size_t at = 0;
        for (const music::Note& n : score.notes) {
            while (at + 1 < score.sections.size() && n.beat >= score.sections[at + 1].first_beat - 1e-9) ++at;
            const double from = score.sections[at].first_beat;
            const double to = at + 1 < score.sections.size() ? score.sections[at + 1].first_beat : score.length_beats();
            const double sixteenths = (n.beat - from) * 4;
            ASSERT_NEAR(sixteenths, std::round(sixteenths), 1e-6)
                << "stage " << stage << ": off the cue's grid at beat " << n.beat;
            ASSERT_GE(n.beat, from - 1e-9) << "stage " << stage;
            ASSERT_LE(n.beat + n.beats, to + 1e-9) << "stage " << stage << ": a note past the cue at frame "
                                                   << frame_at(score, to);
        }
    }
}

// The tempo of each song makes its stage's most frequent gap between cues (of those a
// bar at 160 bpm or longer; a tie goes to the longer gap) a whole number of bars.
TEST(StageSongs, TheMostFrequentGapIsAWholeNumberOfBars) {
    struct Case { int stage, gap, bars; };
    for (auto [stage, gap, bars] : {Case{1, 880, 7}, {2, 440, 4}, {3, 150, 1}, {4, 250, 2}, {5, 260, 2}, {6, 315, 3},
                                    {7, 450, 4}, {8, 540, 5}, {9, 360, 3}, {10, 390, 4}, {11, 272, 2}}) {
        const beat::StageScript& script = beat::stage_script(stage);
        if (!script.playable) continue;
        const std::vector<int> frames = cue_frames(script);
        std::map<int, int> gaps;
        for (std::size_t i = 1; i < frames.size(); ++i)
            if (frames[i] - frames[i - 1] >= 90) ++gaps[frames[i] - frames[i - 1]];
        int most = 0;
        for (auto [g, n] : gaps)
            if (n >= gaps[most]) most = g;
        EXPECT_EQ(most, gap) << "stage " << stage;
        const music::Score score = compose_sound(song_of(stage));
        EXPECT_NEAR(gap / 60.0 / score.bar_seconds(), bars, 1e-4) << "stage " << stage << " at " << score.tempo;
        // Every section of that gap holds its bars whole.
        for (std::size_t i = 1; i < frames.size(); ++i)
            if (frames[i] - frames[i - 1] == gap) {
                EXPECT_EQ(score.sections[i - 1].bars, bars) << "stage " << stage;
            }
    }
}

// What a section plays follows its cue: the class 0 and 1 stretches of stage 1, its two
// clearing breaks and its end; stage 12's single stretch.
TEST(StageSongs, EachSectionIsWhatItsCueDoes) {
    struct Case { int stage, frame; const char* name; };
    for (auto [stage, frame, name] : {Case{1, 1, "run"}, {1, 2780, "run"}, {1, 3620, "drop"}, {1, 5430, "drop"},
                                      {1, 5450, "end"}, {12, 1, "run"}, {2, 3010, "rise"}, {5, 2280, "rise"},
                                      {7, 300, "cube"}, {7, 1200, "run"}, {7, 2100, "drop"}, {7, 4825, "rise"},
                                      {8, 2050, "drop"}, {9, 2160, "cube"}, {10, 2220, "drop"}, {11, 2160, "drop"}}) {
        if (!beat::stage_script(stage).playable) continue;
        const music::Score score = compose_sound(song_of(stage));
        const music::Section* found = nullptr;
        for (const music::Section& s : score.sections)
            if (std::lround(frame_at(score, s.first_beat)) == frame) found = &s;
        ASSERT_NE(found, nullptr) << "stage " << stage << " frame " << frame;
        EXPECT_EQ(found->name, name) << "stage " << stage << " frame " << frame;
    }
}

struct Counts {
    double drums_a_second = 0, melodic_after_first_beat = 0, drums_after_first_beat = 0;
    std::set<std::vector<int>> bass_bars;   // each bar's bass line: its sixteenths and steps from its first note
};

Counts count(const music::Score& score, const music::Section& sec, double to) {
    Counts c;
    int drums = 0;
    std::map<int, std::vector<std::pair<int, int>>> bars;
    for (const music::Note& n : score.notes) {
        if (n.beat < sec.first_beat - 1e-9 || n.beat >= to - 1e-9) continue;
        const double in = n.beat - sec.first_beat;
        if (music::is_drum(n.instrument)) {
            ++drums;
            if (in >= 1) ++c.drums_after_first_beat;
        } else if (in >= 1) {
            ++c.melodic_after_first_beat;
        }
        if (n.instrument == music::Instrument::bass || n.instrument == music::Instrument::fm_bass)
            bars[static_cast<int>(in / 4)].push_back({static_cast<int>(std::lround(std::fmod(in, 4) * 4)), n.pitch});
    }
    for (auto& [bar, notes] : bars) {
        std::vector<int> line;
        for (auto [at, pitch] : notes) line.insert(line.end(), {at, pitch - notes.front().second});
        c.bass_bars.insert(line);
    }
    c.drums_a_second = drums / (seconds_at(score, to) - seconds_at(score, sec.first_beat));
    return c;
}

// The drums get denser with the speed class; a clearing break stops them after its hit;
// the cube stretches play a bass line of their own. Made from a small set of cues.
TEST(StageSongs, TheDrumsFollowTheSpeedClassAndTheCubeHasItsOwnBass) {
    std::vector<SongCue> cues;
    for (int k = 0; k < 4; ++k) cues.push_back(SongCue{1 / 60.0 + 8 * k, k, CueMood::run});
    cues.push_back(SongCue{32 + 1 / 60.0, 1, CueMood::cube});
    cues.push_back(SongCue{40 + 1 / 60.0, 0, CueMood::drop});
    cues.push_back(SongCue{44 + 1 / 60.0, 0, CueMood::end});
    const music::Score score = compose_stage_song("M_TEST_SONG", 120, 48 + 1 / 60.0, cues);
    ASSERT_EQ(score.sections.size(), cues.size());
    std::vector<Counts> c;
    for (std::size_t i = 0; i < score.sections.size(); ++i)
        c.push_back(count(score, score.sections[i],
                          i + 1 < score.sections.size() ? score.sections[i + 1].first_beat : score.length_beats()));
    for (int k = 1; k < 4; ++k)
        EXPECT_GT(c[k].drums_a_second, c[k - 1].drums_a_second) << "class " << k << " over class " << k - 1;
    std::set<std::vector<int>> shared;
    for (const auto& line : c[4].bass_bars)
        if (c[1].bass_bars.count(line)) shared.insert(line);
    EXPECT_TRUE(shared.empty()) << "the cube's bass is the free stretch's";
    EXPECT_FALSE(c[4].bass_bars.empty());
    EXPECT_EQ(c[5].drums_after_first_beat, 0) << "the clearing break keeps its drums";
    EXPECT_GT(c[5].melodic_after_first_beat, 0) << "the clearing break is silent";
}

// Irregular gaps: each cue is a downbeat, the bar before it cut short.
TEST(StageSongs, AnIrregularGapCutsTheBarBeforeItsCue) {
    const std::vector<SongCue> cues{{0.5, 1, CueMood::run}, {3.1, 1, CueMood::run}, {3.35, 2, CueMood::run}};
    const music::Score score = compose_stage_song("M_TEST_SONG", 120, 9, cues);
    ASSERT_EQ(score.sections.size(), 3u);
    // 2.6 s at 120 bpm are 5.2 beats: two bars begun; 0.25 s half a beat, one bar begun.
    EXPECT_EQ(score.sections[0].bars, 2);
    EXPECT_EQ(score.sections[1].bars, 1);
    EXPECT_EQ(score.sections[2].bars, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        bool downbeat = false;
        for (const music::Note& n : score.notes)
            downbeat = downbeat || (n.instrument == music::Instrument::kick &&
                                    std::fabs(n.beat - score.sections[i].first_beat) < 1e-9);
        EXPECT_TRUE(downbeat) << "no kick on cue " << i;
    }
    EXPECT_NEAR(score.length_seconds(), 9, 1e-9);
}

// No two songs alike: their keys, chords and the first notes of their tunes differ.
TEST(StageSongs, NoTwoSongsAreAlike) {
    std::map<std::vector<int>, int> seen;
    for (int stage = 1; stage <= 12; ++stage) {
        const music::Score score = compose_sound(song_of(stage));
        std::vector<int> sign(score.progression.begin(), score.progression.end());
        sign.push_back(score.key);
        sign.push_back(static_cast<int>(std::lround(score.tempo * 1000)));
        int melodic = 0;
        for (const music::Note& n : score.notes) {
            if (!is_melodic(n) || melodic++ >= 48) continue;
            sign.push_back(n.pitch);
            sign.push_back(static_cast<int>(n.instrument));
        }
        auto [it, fresh] = seen.emplace(sign, stage);
        EXPECT_TRUE(fresh) << "stages " << stage << " and " << it->second << " have one song";
    }
    // Nor are they alike in their tunes alone: the first 48 notes of tune of any two differ.
    std::set<std::vector<int>> tunes;
    for (int stage = 1; stage <= 12; ++stage) {
        std::vector<int> tune;
        for (const music::Note& n : compose_sound(song_of(stage)).notes)
            if (is_melodic(n) && tune.size() < 48) tune.push_back(n.pitch);
        tunes.insert(tune);
    }
    EXPECT_EQ(tunes.size(), 12u);
}

// A stage whose file cannot be read still has a song: the plain score of its tempo and
// length, never a crash.
TEST(StageSongs, AStageWithNoScriptGetsAPlainScore) {
    beat::StageScriptStandIn none(3, beat::StageScript{});
    const SoundInfo& song = song_of(3);
    const music::Score score = compose_sound(song);
    ASSERT_FALSE(score.sections.empty());
    EXPECT_EQ(score.sections.front().name, "intro");
    EXPECT_NEAR(score.length_seconds(), song.length_seconds, 1.5 * score.bar_seconds());
    EXPECT_FALSE(score.notes.empty());
    // And the same with no cues at all, or a first cue past the song's end.
    EXPECT_EQ(compose_stage_song("M_X", 120, 10, {}).sections.front().name, "intro");
    EXPECT_EQ(compose_stage_song("M_X", 120, 10, {{12, 0, CueMood::run}}).sections.front().name, "intro");
}

TEST(StageSongs, TheSameSongComesOutTheSame) {
    const music::Score a = compose_sound(song_of(1)), b = compose_sound(song_of(1));
    ASSERT_EQ(a.notes.size(), b.notes.size());
    for (std::size_t i = 0; i < a.notes.size(); ++i) {
        ASSERT_EQ(a.notes[i].beat, b.notes[i].beat);
        ASSERT_EQ(a.notes[i].pitch, b.notes[i].pitch);
    }
    EXPECT_EQ(a.gain, b.gain);
}

}  // namespace
}  // namespace ritmo
