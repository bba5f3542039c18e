// tools/track_files.h
// A composed track written for anyone to hear or read: as a WAV file (16-bit stereo) and
// the score's standard MIDI file, and the line of the track table (tempo, key, sections,
// length, render time, loudness).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/score.h"

namespace ritmo {

// A RIFF WAVE file of 16-bit samples, `channels` interleaved.
std::vector<std::uint8_t> wav_file(const std::vector<float>& samples, int channels, int sample_rate);

// "intro 4, main 8, build 4, ..." in bars.
std::string section_list(const music::Score& score);

}  // namespace ritmo
