// platform/sdl/mixer.h
// The voices the sound card plays, mirrored from the engine's Audio through its events,
// and mixed into the device's buffer. The engine decides priority, the voice limit and
// when a voice is over; the mixer follows it and tells back which voices the device
// finished. No SDL here: the device wrapper calls mix() under its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "platform/sdl/stream_buffer.h"

namespace ritmo {

class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;   // mono, at the device's rate
    using Stream = std::shared_ptr<StreamBuffer>;                 // stereo, made while it plays

    // Past this many voices the lowest priority one goes (the oldest of them first), as
    // in the engine; the engine's own limit is normally lower, so this is a safety net.
    explicit Mixer(int max_voices = 64) : max_voices_(max_voices < 1 ? 1 : max_voices) {}

    // Mirrors one request. A play event needs the sound's samples or its stream; a voice
    // with neither (a sound of length 0, or one that could not be made) finishes at once.
    // A streamed voice ends when its stream has ended and been read; its looping is the
    // stream's own.
    void apply(const AudioEvent& event, Samples samples = nullptr, Stream stream = nullptr);

    // Writes `frames` frames of `channels` interleaved samples (a mono sound the same in
    // each channel, a stream's left and right in the first two), master gain applied and
    // held within -1..1.
    void mix(float* out, int frames, int channels);
    void mix(std::int16_t* out, int frames, int channels);

    // Voices that the device played to their end (not looping) or dropped, since the
    // last call, for Audio::voice_ended.
    std::vector<int> take_finished();

    std::size_t voice_count() const { return voices_.size(); }
    bool has_voice(int id) const;
    bool voice_paused(int id) const;
    double gain() const { return gain_; }

private:
    struct Voice {
        int id, sound, priority;
        bool loop, paused;
        Samples samples;
        Stream stream;
        std::size_t position;
    };
    void finish(std::size_t index);

    std::vector<Voice> voices_;
    std::vector<int> finished_;
    std::vector<float> scratch_, mixed_;
    double gain_ = 1;
    int max_voices_;
};

}  // namespace ritmo
