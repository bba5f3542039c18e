// game/art/stage_songs.h
// The beat stages' songs follow their stages: each song's cues are read from its stage's
// cue file (as the play room reads it), a cue of frame F falling F / 60 seconds into the
// song, and each cue frame tells its section what the stage does from then on.
#pragma once

#include <string_view>
#include <vector>

#include "game/art/composer.h"

namespace ritmo {

namespace beat {
struct StageScript;
}

// The stage (1 to 12) whose song is named `song`; 0 for a sound that is no stage's song.
int stage_of_song(std::string_view song);

// A script's cues as the song's: one a frame (two cues of one frame are one section,
// with what holds after both), the speed class and mode carried on from the cues that
// leave them unwritten. Empty for a script that cannot be played.
std::vector<SongCue> song_cues(const beat::StageScript& script);

}  // namespace ritmo
