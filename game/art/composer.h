// game/art/composer.h
// The level music, composed by the game from each track's name, tempo and length: a key
// and a mode, a chord progression, sections of whole bars (an intro, main sections each
// led up to by a build and answered by a drop, a break, an outro), and in each its own
// drums, bass, chords and pads, arpeggio and a lead melody made from a motif of the
// track's own that comes back varied. The score is data (engine/audio/score.h): the
// song renderer plays it, a tool writes it as a MIDI file, and the level generator can
// read its bars and beats. The same name, tempo and length give the same score.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/score.h"
#include "engine/audio/sounds.h"

namespace ritmo {

// `looped`: a piece whose end leads back into its start (no fading outro).
music::Score compose_track(std::string_view name, double tempo, double seconds, bool looped);

// A beat stage's song is composed on its stage's cues: one section a cue frame, from the
// cue's time to the next one's, its bars counted afresh from the cue, so every cue falls
// on a downbeat however irregular the gaps (the last bar before a cue is cut short). A
// section is named after what the stage does under it:
//   "run"   free movement: the drums denser at each speed class, the lead over them
//   "cube"  the gravity cube: the same drums, under a bass line of its own
//   "drop"  a clearing break (the dark theme, every slot fired once): the drums stop,
//           one low hit and a held chord
//   "rise"  the party theme: a roll and an arpeggio that climb toward the next cue
//   "end"   the stage's end, the closing message: the last chord rings out
enum class CueMood { run, cube, drop, rise, end };

struct SongCue {
    double seconds = 0;    // from the song's start
    int speed_class = 0;   // the hazards' speed class, 0 to 4
    CueMood mood = CueMood::run;
};

// `cues` by time, the first at or after 0; the song lasts `seconds` (past its last cue).
music::Score compose_stage_song(std::string_view name, double tempo, double seconds, const std::vector<SongCue>& cues);

// The sounds of the table that are composed: the level tracks and the looped level music.
bool is_composed(const SoundInfo& sound);
bool is_looped_track(const SoundInfo& sound);
// A beat stage's song on its stage's cues (its cue file read as the play room reads it),
// or, where that file cannot be read, a plain score of the song's tempo and length.
music::Score compose_sound(const SoundInfo& sound);

}  // namespace ritmo
