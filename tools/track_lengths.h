// tools/track_lengths.h
// How long each level's music must last: its longest level's play (the longer of its
// committed runs at 60 and at 30), the completion's fade and two seconds more, in whole
// bars of the track's tempo. The level generator writes these lengths into the sound
// table, which the game reads; a test holds them to the committed inputs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/state/assets.h"

namespace ritmo {

struct GameAssets;

// The completion lowers the music over 101 steps at 60 before it leaves the level.
inline constexpr double completion_fade_seconds = 101.0 / 60;
inline constexpr double track_spare_seconds = 2;

// The tracks that the level-music selector starts in a level room once its set-up has
// run (as at the warm-up's end), in the order it starts them.
std::vector<int> level_room_tracks(const GameAssets& assets, const std::string& room);

// The seconds of play of a level room by its committed inputs in DATA/replays (the step
// count of each at its rate): the longer of the two; none without either.
std::optional<double> committed_play_seconds(const std::string& data, const std::string& room);

// The least length of a track that plays `play_seconds`.
inline double least_track_seconds(double play_seconds) {
    return play_seconds + completion_fade_seconds + track_spare_seconds;
}

// The longest play of a level room that every composed track it starts lasts as the
// sound table stands (the shortest of them, less the completion's fade and the spare
// seconds); none when it starts none.
std::optional<double> track_play_seconds(const GameAssets& assets, const std::string& room);

// The text of sounds.def with the length of every composed track made the least whole
// number of bars that covers every level room that plays it, and never shorter than it
// was (the levels are laid on its sections); a composed track no level plays keeps its
// length, made whole bars.
std::string with_track_lengths(const GameAssets& assets, const std::string& data, const std::string& sounds_def);

}  // namespace ritmo
