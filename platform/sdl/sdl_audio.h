// platform/sdl/sdl_audio.h
// The sound card: SDL's own audio device fed by the Mixer. Each step the window hands
// over the engine's audio requests. Every sound is synthesised once, by a helper thread
// started with the device (so a level's music is ready when the level starts), or on
// the spot if it is asked for before the helper got to it. Without a sound card the
// game plays on silently: the engine keeps its own time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sounds.h"
#include "platform/sdl/mixer.h"

namespace ritmo {

// Mono samples at `sample_rate` for one sound: the game's recipes.
using SoundSynth = std::function<std::vector<float>(const SoundInfo& sound, int sample_rate)>;

class SdlAudio {
public:
    SdlAudio(const SoundRegistry* sounds, SoundSynth synth);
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

private:
    bool open_device(std::string& error);
    Mixer::Samples samples_for(int sound);
    Mixer::Samples make(int sound) const;
    void warm_up();
    static void callback(void* self, std::uint8_t* stream, int bytes);

    const SoundRegistry* sounds_;
    SoundSynth synth_;
    std::uint32_t device_ = 0;
    int rate_ = 44100, channels_ = 2;
    Mixer mixer_;
    std::mutex cache_lock_;
    std::map<int, Mixer::Samples> cache_;
    std::atomic<bool> stopping_{false};
    std::thread helper_;
};

}  // namespace ritmo
