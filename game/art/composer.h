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

#include "engine/audio/score.h"
#include "engine/audio/sounds.h"

namespace ritmo {

// `looped`: a piece whose end leads back into its start (no fading outro).
music::Score compose_track(std::string_view name, double tempo, double seconds, bool looped);

// The sounds of the table that are composed: the level tracks and the looped level music.
bool is_composed(const SoundInfo& sound);
bool is_looped_track(const SoundInfo& sound);
music::Score compose_sound(const SoundInfo& sound);

}  // namespace ritmo
