// Every level's music lasts the level: each level room starts a track, and each track is
// at least as long as the longest committed run of a level that plays it, its
// completion's fade and two seconds more, and never shortens; the sound table holds the
// lengths the level generator writes.
#include "tools/track_lengths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The sound table's text with a track's length changed.
std::string with_length(const std::string& table, const std::string& name, double seconds) {
    const std::size_t at = table.find("SOUND(" + name + ", ");
    const std::size_t from = table.find(", ", at) + 2, to = table.find(',', from);
    return table.substr(0, from) + std::to_string(seconds) + table.substr(to);
}

double length_in(const std::string& table, const std::string& name) {
    return std::atof(table.c_str() + table.find(", ", table.find("SOUND(" + name + ", ")) + 2);
}

TEST(TrackLengths, ALevelsTrackGrowsToItsPlayAndNeverShortens) {
    // The levels are laid on their tracks' sections, which another length would cut
    // elsewhere: a track longer than its level's play keeps its length.
    const GameAssets& assets = game_assets();
    const std::optional<std::string> table = read_whole_file(std::string(RITMO_TEST_DIR) + "/../game/state/sounds.def");
    ASSERT_TRUE(table);
    const std::string room = "QL_WILDFIRE";
    const std::vector<int> tracks = level_room_tracks(assets, room);
    ASSERT_EQ(tracks.size(), 1u);
    const SoundInfo& s = *assets.sounds.get(tracks.front());
    const std::optional<double> play = committed_play_seconds(data, room);
    ASSERT_TRUE(play);
    const double bar = 240 / s.tempo;
    const std::string longer = with_length(*table, s.name, 60 * bar);
    ASSERT_GT(length_in(longer, s.name), least_track_seconds(*play) + bar);
    EXPECT_NEAR(length_in(with_track_lengths(assets, data, longer), s.name), 60 * bar, 2e-3);
    // One shorter than the play grows to the least whole bars that last it.
    const double grown = length_in(with_track_lengths(assets, data, with_length(*table, s.name, 4 * bar)), s.name);
    EXPECT_GE(grown, least_track_seconds(*play));
    EXPECT_LT(grown, least_track_seconds(*play) + bar);
    // What a course on the table's track may play: the track, less the fade and the spare.
    const std::optional<double> allowed = track_play_seconds(assets, room);
    ASSERT_TRUE(allowed);
    EXPECT_NEAR(*allowed, s.length_seconds - completion_fade_seconds - track_spare_seconds, 0.01);
    EXPECT_GE(*allowed, *play);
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
