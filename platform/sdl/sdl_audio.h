// platform/sdl/sdl_audio.h
// The sound card: SDL's own audio device fed by the Mixer. Each step the window hands
// over the engine's audio requests. Every short sound is synthesised once, by a helper
// thread started with the device, or on the spot if it is asked for before the helper
// got to it. Composed music is never made whole: when it starts, the helper composes
// its score and renders it a little ahead of the device while it plays, so only the
// pieces playing are held, a few hundred kilobytes each, and the step never waits for
// one. Without a sound card the game plays on silently: the engine keeps its own time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/score.h"
#include "engine/audio/sounds.h"
#include "platform/sdl/mixer.h"

namespace ritmo {

// Mono samples at `sample_rate` for one sound: the game's recipes.
using SoundSynth = std::function<std::vector<float>(const SoundInfo& sound, int sample_rate)>;

// The game's composed music: which sounds are composed, and the score of one.
struct SoundMusic {
    std::function<bool(const SoundInfo& sound)> composed;
    std::function<music::Score(const SoundInfo& sound)> compose;
};

class SdlAudio {
public:
    SdlAudio(const SoundRegistry* sounds, SoundSynth synth, SoundMusic music = {});
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output; false (with the reason in `error`) when there is none.
    // What the sound library and the layers below it would print meanwhile is dropped:
    // the caller says the reason once.
    bool open(std::string& error);
    bool is_open() const { return device_ != 0; }

    // Takes the engine's requests, mirrors them on the device, and reports the voices
    // the device finished. Called after every step.
    void update(Audio& audio);

    int sample_rate() const { return rate_; }
    // How many sounds are made so far (tests).
    std::size_t sounds_made();
    // How many streamed pieces the helper is making now (tests).
    std::size_t streams_live();

private:
    bool open_device(std::string& error);
    Mixer::Samples samples_for(int sound);
    Mixer::Samples make(int sound) const;
    bool streamed(int sound) const;
    bool make_next_unmade(int& next_id);   // false once every short sound is made
    void helper();
    struct Streaming;
    bool serve(Streaming& s);   // false once the piece is over or let go
    static void callback(void* self, std::uint8_t* stream, int bytes);

    const SoundRegistry* sounds_;
    SoundSynth synth_;
    std::uint32_t device_ = 0;
    int rate_ = 44100, channels_ = 2;
    Mixer mixer_;
    std::mutex cache_lock_;
    std::map<int, Mixer::Samples> cache_;
    SoundMusic music_;
    std::mutex streams_lock_;
    std::condition_variable wake_;
    std::vector<std::unique_ptr<Streaming>> new_streams_;
    std::atomic<std::size_t> live_streams_{0};
    std::atomic<bool> stopping_{false};
    std::thread helper_;
};

}  // namespace ritmo
