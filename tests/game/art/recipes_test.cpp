#include "game/art/recipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/art/composer.h"
#include "game/state/assets.h"
#include "game/state/levels.h"

namespace ritmo {
namespace {

constexpr int rate = 22050;

// Composed music lasts its level, a minute or more a track: its scores are held by the
// composer's tests, and two tracks are made in full below.
TEST(Recipes, EverySoundOfTheTableIsMadeAtItsLength) {
    const SoundRegistry& sounds = game_assets().sounds;
    ASSERT_GT(sounds.size(), 0u);
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
        if (is_composed(s)) continue;
        const std::vector<float> pcm = synthesise_sound(s, rate);
        EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::llround(s.length_seconds * rate))) << s.name;
        double loudest = 0;
        bool finite = true;
        for (float v : pcm) {
            finite = finite && std::isfinite(v);
            loudest = std::max(loudest, static_cast<double>(std::fabs(v)));
        }
        EXPECT_TRUE(finite) << s.name;
        EXPECT_LE(loudest, 1.0) << s.name;
        EXPECT_GT(loudest, 0.05) << s.name << " is silent";
    }
}

TEST(Recipes, EveryLevelTrackIsALoopOfItsOwn) {
    const SoundRegistry& sounds = game_assets().sounds;
    std::set<std::vector<float>> tracks;
    int count = 0;
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
        if (!is_composed(s)) continue;
        ++count;
        // The score decides the sound: two tracks with the same notes would sound the same.
        std::vector<float> notes;
        for (const music::Note& n : compose_sound(s).notes)
            notes.insert(notes.end(), {float(n.beat), float(n.beats), float(n.pitch), float(n.velocity),
                                       float(static_cast<int>(n.instrument))});
        notes.push_back(float(s.tempo));
        tracks.insert(notes);
    }
    EXPECT_GT(count, 1);
    EXPECT_EQ(tracks.size(), static_cast<std::size_t>(count)) << "two level tracks sound the same";
}

// A level track as the game makes it: as long as the table says, never past full scale,
// and sounding in every second of it (the fade's last second aside).
TEST(Recipes, AComposedTrackSoundsInEverySecondOfItsLength) {
    const SoundRegistry& sounds = game_assets().sounds;
    for (const char* name : {"MQL_WILDFIRE", "Elegy"}) {
        const SoundInfo& s = *sounds.get(sounds.find(name));
        const std::vector<float> pcm = synthesise_sound(s, 8000);
        ASSERT_EQ(pcm.size(), static_cast<std::size_t>(std::llround(s.length_seconds * 8000))) << name;
        for (std::size_t second = 0; second + 1 < pcm.size() / 8000; ++second) {
            double sum = 0;
            for (std::size_t i = second * 8000; i < (second + 1) * 8000; ++i) sum += double(pcm[i]) * pcm[i];
            EXPECT_GT(std::sqrt(sum / 8000), 0.01) << name << " is silent in second " << second;
        }
        float loudest = 0;
        for (float v : pcm) loudest = std::max(loudest, std::fabs(v));
        EXPECT_LE(loudest, 1.0f) << name;
    }
}

TEST(Recipes, TheSameSoundComesOutTheSame) {
    const SoundInfo s{"MQL_TEST", 2, 0, 128};
    EXPECT_EQ(synthesise_sound(s, 8000), synthesise_sound(s, 8000));
}

TEST(Recipes, ARecipeWithoutCodeStillSoundsByItsNameAndLength) {
    struct Case { const char* name; double length; };
    for (auto [name, length] : {Case{"S_JUMP", 0.3}, {"S_PICK_COIN", 0.4}, {"MNEW_LEVEL", 3}, {"ZZZ", 0.2}, {"ZZZ_LONG", 4}}) {
        const SoundInfo s{name, length, 12345, 140};
        const std::vector<float> pcm = synthesise_sound(s, 8000);
        ASSERT_EQ(pcm.size(), static_cast<std::size_t>(std::llround(length * 8000))) << name;
        float loudest = 0;
        for (float v : pcm) loudest = std::max(loudest, std::fabs(v));
        EXPECT_GT(loudest, 0.05f) << name;
    }
    EXPECT_TRUE(synthesise_sound(SoundInfo{"EMPTY", 0, 0}, 8000).empty());
    EXPECT_TRUE(synthesise_sound(SoundInfo{"NAN", std::nan(""), 0}, 8000).empty());
    EXPECT_EQ(recipe_name(-1), "");
    EXPECT_EQ(recipe_name(100000), "");
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

// The tracks of the rooms the flags leave silent keep the tempo their courses were laid
// out on before they had a track (120), so they are not among these; nor are the beat
// stages' songs, which are no level's.
bool is_beat_song(const SoundInfo& s) { return s.name.rfind("M_", 0) == 0; }

TEST(Recipes, EveryLevelTrackHasATempoOfItsOwn) {
    const SoundRegistry& sounds = game_assets().sounds;
    std::set<int> own_tracks;
    for (const LevelRow& r : levels())
        if (r.own_track) own_tracks.insert(r.track);
    std::set<double> tempos;
    int count = 0;
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
        if (!is_composed(s) || own_tracks.count(static_cast<int>(id)) || is_beat_song(s)) continue;
        ++count;
        EXPECT_TRUE(tempos.insert(s.tempo).second) << s.name << " shares its tempo";
    }
    EXPECT_EQ(count, 105) << "the 106 level tracks and PRACTICE, but MQL_HALLOWEEN and MQL_RIVALS";
}

}  // namespace
}  // namespace ritmo
