// platform/sdl/sdl_audio.h
// The sound card: SDL's own audio device fed by the Mixer. Each step the window hands
// over the engine's audio requests; sounds are synthesised the first time they play and
// kept. Without a sound card the game plays on silently (the engine keeps its own time).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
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
    bool open(std::string& error);
    bool is_open() const { return device_ != 0; }

    // Takes the engine's requests, mirrors them on the device, and reports the voices
    // the device finished. Called after every step.
    void update(Audio& audio);

private:
    Mixer::Samples samples_for(int sound);
    static void callback(void* self, std::uint8_t* stream, int bytes);

    const SoundRegistry* sounds_;
    SoundSynth synth_;
    std::uint32_t device_ = 0;
    int rate_ = 44100, channels_ = 2;
    Mixer mixer_;
    std::map<int, Mixer::Samples> cache_;
};

}  // namespace ritmo
