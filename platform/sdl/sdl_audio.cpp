#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/audio/song.h"
#include "platform/sdl/quiet_stderr.h"

namespace ritmo {

namespace {

// SDL's own log lines, kept from the terminal while the device is tried, as the lines of
// the layers below it are (QuietStderr).
void no_log(void*, int, SDL_LogPriority, const char*) {}

// How far ahead of the device a streamed piece is made, and in what pieces.
constexpr double stream_ahead_seconds = 0.75;
constexpr std::size_t stream_chunk_frames = 1024;

}  // namespace

struct SdlAudio::Streaming {
    SoundInfo info;
    bool loop;
    Mixer::Stream buffer;
    std::unique_ptr<music::SongRenderer> renderer;   // made by the helper, at its first turn
    std::vector<float> chunk;
};

SdlAudio::SdlAudio(const SoundRegistry* sounds, SoundSynth synth, SoundMusic music)
    : sounds_(sounds), synth_(std::move(synth)), music_(std::move(music)) {}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard<std::mutex> g(streams_lock_);
        stopping_ = true;
    }
    wake_.notify_all();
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
        helper_ = std::thread(&SdlAudio::helper, this);
    } catch (const std::system_error&) {
        // No helper: each short sound is made when it first plays, and music is not heard.
        std::fprintf(stderr, "ritmo: no helper thread for sound; music stays silent\n");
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

bool SdlAudio::streamed(int sound) const {
    const SoundInfo* info = sounds_ ? sounds_->get(sound) : nullptr;
    return info && music_.composed && music_.compose && music_.composed(*info);
}

bool SdlAudio::make_next_unmade(int& next_id) {
    const int count = sounds_ ? static_cast<int>(sounds_->size()) : 0;
    for (; next_id < count; ++next_id) {
        if (streamed(next_id)) continue;
        {
            std::lock_guard<std::mutex> g(cache_lock_);
            if (cache_.count(next_id)) continue;
        }
        Mixer::Samples s = make(next_id);
        std::lock_guard<std::mutex> g(cache_lock_);
        cache_.emplace(next_id++, std::move(s));   // kept as it is if the step thread made it first
        return true;
    }
    return false;
}

bool SdlAudio::serve(Streaming& s) {
    // The device's mixer holds the other share; once it lets go, the voice was stopped.
    if (s.buffer.use_count() <= 1) return false;
    if (!s.renderer) {
        s.renderer = std::make_unique<music::SongRenderer>(std::make_shared<const music::Score>(music_.compose(s.info)),
                                                           rate_, s.loop);
        s.chunk.resize(2 * stream_chunk_frames);
    }
    // Late: what the device already went past in silence is skipped, so the piece plays
    // on from where it should be.
    if (const std::size_t missed = s.buffer->take_missed()) s.renderer->skip(missed);
    while (s.buffer->space() >= stream_chunk_frames && !s.renderer->finished()) {
        const std::size_t made = s.renderer->render(s.chunk.data(), stream_chunk_frames);
        s.buffer->write(s.chunk.data(), made);
    }
    if (s.renderer->finished()) {
        s.buffer->end();
        return false;
    }
    return true;
}

void SdlAudio::helper() {
    std::vector<std::unique_ptr<Streaming>> live;
    int next_unmade = 0;
    bool unmade_left = true;
    while (true) {
        {
            std::unique_lock<std::mutex> g(streams_lock_);
            if (stopping_) break;
            // Idle: nothing streaming and every short sound made. Streaming: the device
            // reads 1024 frames in about 23 ms, so a few milliseconds' rest keeps well ahead.
            if (new_streams_.empty() && !unmade_left)
                wake_.wait_for(g, live.empty() ? std::chrono::milliseconds(200) : std::chrono::milliseconds(4));
            if (stopping_) break;
            for (auto& s : new_streams_) live.push_back(std::move(s));
            new_streams_.clear();
        }
        std::erase_if(live, [this](const std::unique_ptr<Streaming>& s) { return !serve(*s); });
        live_streams_ = live.size();
        // The short sounds are made between the turns of the music, one at a time.
        if (unmade_left) unmade_left = make_next_unmade(next_unmade);
    }
}

std::size_t SdlAudio::streams_live() { return live_streams_.load(); }

std::size_t SdlAudio::sounds_made() {
    std::lock_guard<std::mutex> g(cache_lock_);
    return cache_.size();
}

void SdlAudio::update(Audio& audio) {
    std::vector<AudioEvent> events = audio.take_events();
    if (!device_) return;   // the engine's clock alone decides what is playing
    // Synthesis happens outside the lock so the device never waits on it.
    std::vector<Mixer::Samples> samples(events.size());
    std::vector<Mixer::Stream> streams(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].type != AudioEvent::play) continue;
        if (streamed(events[i].sound)) {
            // Only the hand-over is made here; the helper composes and renders.
            streams[i] = std::make_shared<StreamBuffer>(static_cast<std::size_t>(stream_ahead_seconds * rate_));
            auto s = std::make_unique<Streaming>();
            s->info = *sounds_->get(events[i].sound);
            s->loop = events[i].loop;
            s->buffer = streams[i];
            std::lock_guard<std::mutex> g(streams_lock_);
            new_streams_.push_back(std::move(s));
        } else {
            samples[i] = samples_for(events[i].sound);
        }
    }
    wake_.notify_one();
    std::vector<int> finished;
    SDL_LockAudioDevice(device_);
    for (std::size_t i = 0; i < events.size(); ++i) mixer_.apply(events[i], samples[i], streams[i]);
    finished = mixer_.take_finished();
    SDL_UnlockAudioDevice(device_);
    for (int voice : finished) audio.voice_ended(voice);
}

}  // namespace ritmo
