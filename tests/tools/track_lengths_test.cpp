// Every level's music lasts the level: each level room starts a track, and each track is
// at least as long as the longest committed run of a level that plays it, its
// completion's fade and two seconds more; the sound table holds the lengths the level
// generator writes.
#include "tools/track_lengths.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "game/art/composer.h"
#include "game/state/assets.h"
#include "tools/packs.h"
#include "tools/track_files.h"

namespace ritmo {
namespace {

const std::string data = data_folder();

TEST(TrackLengths, EveryLevelRoomStartsATrackThatLastsItsLevel) {
    const GameAssets& assets = game_assets();
    int rooms = 0;
    for (const std::string& room : every_level_room()) {
        const std::vector<int> tracks = level_room_tracks(assets, room);
        EXPECT_FALSE(tracks.empty()) << room << " plays in silence";
        const std::optional<double> play = committed_play_seconds(data, room);
        if (!play) continue;
        ++rooms;
        for (int track : tracks) {
            const SoundInfo& s = *assets.sounds.get(track);
            EXPECT_GE(s.length_seconds, least_track_seconds(*play)) << room << " plays " << *play << " s of " << s.name;
        }
    }
    EXPECT_GE(rooms, 120);
}

TEST(TrackLengths, TheSoundTableHoldsTheLengthsTheGeneratorWrites) {
    const std::optional<std::string> table = read_whole_file(std::string(RITMO_TEST_DIR) + "/../game/state/sounds.def");
    ASSERT_TRUE(table);
    EXPECT_EQ(with_track_lengths(game_assets(), data, *table), *table)
        << "run ritmo_levelgen --track-lengths game/state/sounds.def";
}

TEST(TrackFiles, AWavFileIsSixteenBitStereoAtItsRate) {
    const std::vector<std::uint8_t> w = wav_file({0.5f, -0.5f, 1.5f, 0.0f}, 2, 44100);
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 12), "WAVE");
    EXPECT_EQ(w[22], 2) << "channels";
    EXPECT_EQ(w[24] | (w[25] << 8) | (w[26] << 16), 44100);
    EXPECT_EQ(w[34], 16) << "bits";
    EXPECT_EQ(w[48] | (w[49] << 8), 32767) << "held at full scale";
}

}  // namespace
}  // namespace ritmo
