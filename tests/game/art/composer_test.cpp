// The composed level music: its score as data, before any sound.
#include "game/art/composer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/art/recipes.h"
#include "game/art/stage_songs.h"
#include "game/state/assets.h"

namespace ritmo {
namespace {

// A bad row of the sound table fails this file's build, with the row's name.
#define SOUND(name, length, recipe, tempo)                                                  \
    static_assert((tempo) >= 40 && (tempo) <= 300, #name ": a tempo outside 40 to 300 bpm"); \
    static_assert((length) > 0, #name ": a length of 0");
#include "game/state/sounds.def"
#undef SOUND

// The level tracks and the looped level music; the beat stages' songs follow their cues
// instead (their own tests hold them).
std::vector<const SoundInfo*> composed_tracks() {
    std::vector<const SoundInfo*> out;
    const SoundRegistry& sounds = game_assets().sounds;
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo* s = sounds.get(static_cast<int>(id));
        if (is_composed(*s) && !stage_of_song(s->name)) out.push_back(s);
    }
    return out;
}

bool same_notes(const music::Score& a, const music::Score& b) {
    if (a.notes.size() != b.notes.size()) return false;
    for (std::size_t i = 0; i < a.notes.size(); ++i) {
        const music::Note &x = a.notes[i], &y = b.notes[i];
        if (x.beat != y.beat || x.beats != y.beats || x.pitch != y.pitch || x.velocity != y.velocity ||
            x.instrument != y.instrument)
            return false;
    }
    return true;
}

TEST(Composer, TheSameTrackComesOutTheSameScore) {
    const music::Score a = compose_track("MQL_WILDFIRE", 110, 45.818, false);
    const music::Score b = compose_track("MQL_WILDFIRE", 110, 45.818, false);
    EXPECT_FALSE(a.notes.empty());
    EXPECT_TRUE(same_notes(a, b));
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.progression, b.progression);
}

// Every composed track of the table: its notes on the sixteenths of its tempo and inside
// it, its sections whole bars one after another making up its length, in the form of an
// intro, at least two main sections with builds and drops, a break and an outro.
TEST(Composer, EveryTrackStandsOnItsGridInSectionsOfWholeBars) {
    const auto tracks = composed_tracks();
    ASSERT_GE(tracks.size(), 120u);
    for (const SoundInfo* s : tracks) {
        const music::Score score = compose_sound(*s);
        EXPECT_NEAR(score.length_seconds(), s->length_seconds, 1e-3) << s->name << ": whole bars of the table's length";
        EXPECT_DOUBLE_EQ(score.tempo, s->tempo) << s->name;
        int at = 0;
        std::map<std::string, int> count;
        for (const music::Section& sec : score.sections) {
            EXPECT_EQ(sec.first_bar, at) << s->name << " " << sec.name;
            EXPECT_GT(sec.bars, 0) << s->name << " " << sec.name;
            at += sec.bars;
            ++count[sec.name];
        }
        EXPECT_EQ(at, score.bars) << s->name;
        EXPECT_EQ(score.sections.front().name, "intro") << s->name;
        EXPECT_EQ(score.sections.back().name, "outro") << s->name;
        EXPECT_GE(count["main"], 2) << s->name;
        EXPECT_GE(count["build"], 2) << s->name;
        EXPECT_GE(count["drop"], 2) << s->name;
        EXPECT_GE(count["break"], 1) << s->name;
        const double beats = score.bars * score.beats_per_bar;
        for (const music::Note& n : score.notes) {
            ASSERT_DOUBLE_EQ(n.beat * 4, std::round(n.beat * 4)) << s->name << ": off the grid at beat " << n.beat;
            ASSERT_GE(n.beat, 0) << s->name;
            ASSERT_LT(n.beat, beats) << s->name;
            ASSERT_GT(n.beats, 0) << s->name;
        }
    }
}

// No two tracks share their lead line and chords: each has a motif of its own.
TEST(Composer, EveryTrackHasAMotifOfItsOwn) {
    std::map<std::vector<int>, std::string> seen;
    for (const SoundInfo* s : composed_tracks()) {
        const music::Score score = compose_sound(*s);
        const music::Section* main = nullptr;
        for (const music::Section& sec : score.sections)
            if (sec.name == "main" && !main) main = &sec;
        ASSERT_NE(main, nullptr) << s->name;
        // The first bar of lead of the first main section, with the progression and key.
        std::vector<int> line(score.progression.begin(), score.progression.end());
        line.push_back(score.key);
        for (const music::Note& n : score.notes)
            if (!music::is_drum(n.instrument) && n.instrument != music::Instrument::pad &&
                n.instrument != music::Instrument::arp && n.instrument != music::Instrument::bass &&
                n.instrument != music::Instrument::fm_bass && n.beat >= main->first_bar * 4.0 &&
                n.beat < main->first_bar * 4.0 + 4) {
                line.push_back(n.pitch);
                line.push_back(static_cast<int>(n.beat * 4));
            }
        auto [it, fresh] = seen.emplace(line, s->name);
        EXPECT_TRUE(fresh) << s->name << " and " << it->second << " share a motif and a progression";
    }
}

// A loop comes round on a bar line: every looping piece of music lasts whole bars.
TEST(Composer, EveryLoopedTrackLastsWholeBars) {
    const SoundRegistry& sounds = game_assets().sounds;
    int looped = 0;
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
        const std::string_view r = recipe_name(s.recipe);
        if (r != "R_LOOPED_TRACK" && r != "R_MENU_MUSIC") continue;
        ++looped;
        const double bars = s.length_seconds / (4 * 60 / s.tempo);
        EXPECT_NEAR(bars * (4 * 60 / s.tempo), std::round(bars) * (4 * 60 / s.tempo), 1e-3) << s.name;
    }
    EXPECT_GE(looped, 10);
}

TEST(Composer, AShortTrackKeepsItsWholeBarsAndItsEnds) {
    for (double seconds : {0.0, 3.0, 12.0, 30.0}) {
        const music::Score s = compose_track("MSHORT", 120, seconds, false);
        int bars = 0;
        for (const music::Section& sec : s.sections) bars += sec.bars;
        EXPECT_EQ(bars, s.bars) << seconds;
        EXPECT_GE(s.bars, 4) << seconds;
        EXPECT_EQ(s.sections.front().name, "intro") << seconds;
    }
}

}  // namespace
}  // namespace ritmo
