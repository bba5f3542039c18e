// engine/audio/audio.h
// What handlers ask of the sound system. Audio keeps the voices that would be heard and
// counts their time itself, so "is it playing" and "it ended by itself" come out the
// same with a sound card and without one. A backend mirrors the voices by taking the
// events and reports voices that its device finished early through voice_ended().
//
// Audio is not part of save states: restoring a state leaves the music where it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sounds.h"

namespace ritmo {

struct AudioEvent {
    enum Type { play, stop, stop_all, pause_all, resume_all, gain };
    Type type;
    int voice = -1;      // play, stop: the voice; -1 for the requests that touch every voice
    int sound = -1;      // play, stop: the voice's sound
    int priority = 0;    // play
    bool loop = false;   // play
    double value = 0;    // gain: the new master gain, already clamped
};

class Audio {
public:
    static constexpr int default_max_voices = 32;

    struct Voice {
        int id;
        int sound;
        int priority;
        bool loop;
        bool paused;
        double position;   // seconds into the current pass
    };

    // The registry must outlive this Audio. With no registry every play is refused.
    explicit Audio(const SoundRegistry* sounds);

    // A copy would share voice ids with the original while a backend mirrors only one.
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    Audio(Audio&&) = default;
    Audio& operator=(Audio&&) = default;

    // Starts a voice and returns its id, or -1 (and does nothing) for an unknown sound.
    // When the voice limit is passed, the lowest-priority voice goes, the oldest of them
    // first; a new voice of strictly lower priority than every other is that voice, so
    // its id comes back but it never sounds.
    int play(int sound, int priority, bool loop);
    void stop(int sound);   // every voice of that sound
    void stop_all();
    // Pausing holds the voices that exist now; a sound started while they are held plays.
    void pause_all();
    void resume_all();

    void set_master_gain(double g);   // clamped to 0..1; a NaN is ignored
    double master_gain() const { return gain_; }

    // A voice of the sound exists and has not ended; a paused voice still counts.
    bool is_playing(int sound) const;

    // Moves every voice that is not paused on by `seconds`; a voice that reaches its
    // sound's length ends unless it loops, in which case it starts its next pass.
    void advance(double seconds);

    // The backend's word that a voice finished on the device (or could not start).
    // Unknown or already ended voices are ignored.
    void voice_ended(int voice);

    void set_max_voices(int n);   // at least 1; lowering it drops voices at once
    int max_voices() const { return max_voices_; }

    const std::vector<Voice>& voices() const { return voices_; }   // in the order they started
    const Voice* find_voice(int voice) const;                      // nullptr once it has ended

    // The requests as step-independent text: "play MMENU loop", "play MDEATH",
    // "stop MMENU", "stop_all", "pause_all", "resume_all", "gain 0.5". Kept only while
    // someone reads it (tests): the game asks for a hundred stops a step on the menus,
    // and a record nobody reads would grow for as long as the game runs.
    void keep_log(bool on) { keep_log_ = on; if (!on) log_.clear(); }
    const std::vector<std::string>& log() const { return log_; }
    void clear_log() { log_.clear(); }

    // Changes on every request, so a backend can tell cheaply that something was asked.
    std::uint64_t sequence() const { return sequence_; }

    // Every change a mirror needs, oldest first, emptied by the call. Voices that end
    // by themselves or are pushed out by the voice limit come as stop events.
    std::vector<AudioEvent> take_events();

private:
    void record(std::string_view request, std::string_view name = {}, std::string_view tail = {});
    void emit(AudioEvent event) { events_.push_back(event); }
    void end_voice_at(std::size_t index);   // removes it and tells the mirror
    // Drops voices past the limit; returns false when `newest` itself was dropped.
    bool enforce_voice_limit(int newest);

    const SoundRegistry* sounds_;
    std::vector<Voice> voices_;
    std::vector<std::string> log_;
    std::vector<AudioEvent> events_;
    double gain_ = 1;
    bool keep_log_ = false;
    int next_voice_ = 1;
    int max_voices_ = default_max_voices;
    std::uint64_t sequence_ = 0;
};

}  // namespace ritmo
