#include "game/art/recipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/state/assets.h"

namespace ritmo {
namespace {

constexpr int rate = 22050;

TEST(Recipes, EverySoundOfTheTableIsMadeAtItsLength) {
    const SoundRegistry& sounds = game_assets().sounds;
    ASSERT_GT(sounds.size(), 0u);
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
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
        if (recipe_name(s.recipe) != "R_LEVEL_TRACK") continue;
        ++count;
        tracks.insert(synthesise_sound(s, 8000));
    }
    EXPECT_GT(count, 1);
    EXPECT_EQ(tracks.size(), static_cast<std::size_t>(count)) << "two level tracks sound the same";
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

TEST(Recipes, EveryLevelTrackHasATempoOfItsOwn) {
    const SoundRegistry& sounds = game_assets().sounds;
    std::set<double> tempos;
    int count = 0;
    for (std::size_t id = 0; id < sounds.size(); ++id) {
        const SoundInfo& s = *sounds.get(static_cast<int>(id));
        if (recipe_name(s.recipe) != "R_LEVEL_TRACK") continue;
        ++count;
        EXPECT_TRUE(tempos.insert(s.tempo).second) << s.name << " shares its tempo";
    }
    EXPECT_EQ(count, 107) << "the 106 level tracks and PRACTICE";
}

}  // namespace
}  // namespace ritmo
