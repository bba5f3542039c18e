#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>
#include <system_error>

#include "platform/sdl/quiet_stderr.h"

namespace ritmo {

namespace {

// SDL's own log lines, kept from the terminal while the device is tried, as the lines of
// the layers below it are (QuietStderr).
void no_log(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlAudio::SdlAudio(const SoundRegistry* sounds, SoundSynth synth) : sounds_(sounds), synth_(std::move(synth)) {}

SdlAudio::~SdlAudio() {
    stopping_ = true;
    if (helper_.joinable()) helper_.join();
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::open(std::string& error) {
    SDL_LogOutputFunction log = nullptr;
    void* log_data = nullptr;
    SDL_LogGetOutputFunction(&log, &log_data);
    SDL_LogSetOutputFunction(&no_log, nullptr);
    const bool opened = [&] {
        QuietStderr quiet;
        return open_device(error);
    }();
    SDL_LogSetOutputFunction(log, log_data);
    return opened;
}

bool SdlAudio::open_device(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;   // about 23 ms: short enough for a beat game's hits to feel on time
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    // SDL converts the format if the card wants another; the rate and channels we follow.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    try {
        helper_ = std::thread(&SdlAudio::warm_up, this);
    } catch (const std::system_error&) {
        // No helper: each sound is made when it first plays.
    }
    return true;
}

void SdlAudio::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* a = static_cast<SdlAudio*>(self);
    const int frames = bytes / (2 * a->channels_);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    a->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), frames, a->channels_);
}

Mixer::Samples SdlAudio::make(int sound) const {
    const SoundInfo* info = sounds_ ? sounds_->get(sound) : nullptr;
    if (!info || !synth_) return nullptr;
    return std::make_shared<const std::vector<float>>(synth_(*info, rate_));
}

Mixer::Samples SdlAudio::samples_for(int sound) {
    {
        std::lock_guard<std::mutex> g(cache_lock_);
        auto it = cache_.find(sound);
        if (it != cache_.end()) return it->second;
    }
    Mixer::Samples s = make(sound);
    std::lock_guard<std::mutex> g(cache_lock_);
    return cache_.emplace(sound, std::move(s)).first->second;
}

void SdlAudio::warm_up() {
    const int count = sounds_ ? static_cast<int>(sounds_->size()) : 0;
    for (int id = 0; id < count && !stopping_; ++id) {
        {
            std::lock_guard<std::mutex> g(cache_lock_);
            if (cache_.count(id)) continue;
        }
        Mixer::Samples s = make(id);
        std::lock_guard<std::mutex> g(cache_lock_);
        cache_.emplace(id, std::move(s));   // kept as it is if the step thread made it first
    }
}

std::size_t SdlAudio::sounds_made() {
    std::lock_guard<std::mutex> g(cache_lock_);
    return cache_.size();
}

void SdlAudio::update(Audio& audio) {
    std::vector<AudioEvent> events = audio.take_events();
    if (!device_) return;   // the engine's clock alone decides what is playing
    // Synthesis happens outside the lock so the device never waits on it.
    std::vector<Mixer::Samples> samples(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].type == AudioEvent::play) samples[i] = samples_for(events[i].sound);
    std::vector<int> finished;
    SDL_LockAudioDevice(device_);
    for (std::size_t i = 0; i < events.size(); ++i) mixer_.apply(events[i], samples[i]);
    finished = mixer_.take_finished();
    SDL_UnlockAudioDevice(device_);
    for (int voice : finished) audio.voice_ended(voice);
}

}  // namespace ritmo
