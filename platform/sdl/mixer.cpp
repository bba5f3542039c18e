/*
 * Keeps the list of sounding voices: apply() changes it from engine events, and mix() advances it,
 * summing into a stereo buffer before gain, limiting and the spread over the device's channels.
 * Voices that run out or are pushed out have their ids queued until take_finished() collects them.
 * Nothing here locks, so callers must keep these calls from overlapping.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cmath>

namespace ritmo {

void Mixer::finish(std::size_t index) {
    // The id is read before the erase, which moves later voices down one place: afterwards this
    // index names the next voice.
    finished_.push_back(voices_[index].id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Mixer::apply(const AudioEvent& e, Samples samples, Stream stream) {
    switch (e.type) {
        case AudioEvent::play: {
            if (!stream && (!samples || samples->empty())) {
                finished_.push_back(e.voice);
                return;
            }
            voices_.push_back(Voice{e.voice, e.sound, e.priority, e.loop, false, std::move(samples), std::move(stream), 0});
            while (voices_.size() > static_cast<std::size_t>(max_voices_)) {
                // New voices join at the end and min_element returns the first of equals, so the
                // oldest goes. The newcomer can lose too: with a limit of 2 and priorities 5, 5,
                // then 1, it is dropped at once.
                auto lowest = std::min_element(voices_.begin(), voices_.end(),
                                               [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
                finish(static_cast<std::size_t>(lowest - voices_.begin()));
            }
            break;
        }
        case AudioEvent::stop:
            // The engine already counts this voice as over: no word back is needed.
            std::erase_if(voices_, [&](const Voice& v) { return v.id == e.voice; });
            break;
        case AudioEvent::stop_all: voices_.clear(); break;
        case AudioEvent::pause_all:
            for (Voice& v : voices_) v.paused = true;
            break;
        case AudioEvent::resume_all:
            for (Voice& v : voices_) v.paused = false;
            break;
        // A value that is not finite keeps the old gain, since clamp would let NaN through into
        // every sample.
        case AudioEvent::gain: gain_ = std::isfinite(e.value) ? std::clamp(e.value, 0.0, 1.0) : gain_; break;
    }
}

void Mixer::mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    const auto n = static_cast<std::size_t>(frames);
    scratch_.assign(2 * n, 0.0f);   // left and right
    // The index moves on only when the voice stays; after finish() the same index already holds
    // the next one.
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.paused) {
            ++i;
            continue;
        }
        bool ended = false;
        if (v.stream) {
            v.stream->read_into(scratch_.data(), n);
            ended = v.stream->drained();
        } else {
            const std::vector<float>& s = *v.samples;
            for (std::size_t f = 0; f < n; ++f) {
                // A loop may wrap several times in one buffer: 3 samples from position 2 over 5
                // frames play 2, 0, 1, 2, 0. The sample after a wrap exists because apply() takes
                // no empty sound.
                if (v.position >= s.size()) {
                    if (!v.loop) {
                        ended = true;
                        break;
                    }
                    v.position = 0;
                }
                const float x = s[v.position++];
                scratch_[2 * f] += x;
                scratch_[2 * f + 1] += x;
            }
            // A sound whose last sample fills the last frame ends now, not one buffer later.
            ended = ended || (!v.loop && v.position >= s.size());
        }
        if (ended)
            finish(i);
        else
            ++i;
    }
    const float g = static_cast<float>(gain_);
    for (std::size_t f = 0; f < n; ++f) {
        // Limited after summing: two voices at 0.8 make 1.6, which is held at 1.
        const float l = std::clamp(scratch_[2 * f] * g, -1.0f, 1.0f), r = std::clamp(scratch_[2 * f + 1] * g, -1.0f, 1.0f);
        float* frame = out + f * static_cast<std::size_t>(channels);
        if (channels == 1) {
            frame[0] = 0.5f * (l + r);
            continue;
        }
        frame[0] = l;
        frame[1] = r;
        for (int c = 2; c < channels; ++c) frame[c] = 0.5f * (l + r);
    }
}

void Mixer::mix(std::int16_t* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    // Kept between calls: the device's callback should not allocate once it is running.
    mixed_.resize(static_cast<std::size_t>(frames) * channels);
    mix(mixed_.data(), frames, channels);
    // Full scale maps to 32767 either way, so the rounded value fits 16 bits; 0.5 becomes 16384.
    for (std::size_t i = 0; i < mixed_.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(mixed_[i] * 32767));
}

std::vector<int> Mixer::take_finished() {
    std::vector<int> taken;
    taken.swap(finished_);
    return taken;
}

bool Mixer::has_voice(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

bool Mixer::voice_paused(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id && v.paused; });
}

}  // namespace ritmo
