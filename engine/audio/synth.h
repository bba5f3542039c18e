// engine/audio/synth.h
// Sound from nothing: tones, noise bursts, envelopes, drum hits and note patterns at a
// tempo, mixed into a mono buffer of float samples. The game's recipes combine these
// into its sounds and music; a backend converts the result for its device. Everything
// is computed from the arguments alone (noise from its own seed), so a sound is the
// same on every run and every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo::synth {

inline constexpr int default_sample_rate = 44100;

enum class Wave { sine, square, triangle, saw, pulse25 };

// Attack, decay and release in seconds; sustain as a share of the peak. The release
// starts when the note's length is over, so a note sounds for length + release.
struct Envelope {
    double attack = 0.004, decay = 0.08, sustain = 0.6, release = 0.06;
    double at(double t, double length) const;   // level 0..1 at t seconds into the note
};

// A mono buffer. With `wrap` (a looping sound) whatever is written past the end goes on
// from the start, so a note across the loop point sounds whole and the loop has no click.
class Buffer {
public:
    Buffer(int sample_rate, double seconds, bool wrap = false);

    int sample_rate() const { return rate_; }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    std::size_t size() const { return samples_.size(); }
    bool wraps() const { return wrap_; }
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }

    // Adds v at sample index i (wrapped or dropped past the end).
    void add(std::int64_t i, float v);

private:
    int rate_;
    bool wrap_;
    std::vector<float> samples_;
};

struct Tone {
    double start = 0, length = 0.1;   // seconds
    double frequency = 440;
    double end_frequency = 0;         // glide to this over the length; 0 holds the frequency
    double gain = 0.3;
    Wave wave = Wave::sine;
    Envelope envelope;
    double vibrato_depth = 0;         // share of the frequency
    double vibrato_rate = 5;          // per second
};
void add_tone(Buffer& b, const Tone& t);

struct Noise {
    double start = 0, length = 0.1;
    double gain = 0.3;
    double brightness = 1;            // 1 white; towards 0 darker (a one-pole low-pass)
    Envelope envelope{0.001, 0.05, 0.2, 0.05};
    std::uint32_t seed = 1;
};
void add_noise(Buffer& b, const Noise& n);

// Drum hits: a kick is a falling sine, a snare a tone under a noise burst, a hat a
// short bright burst (longer when open).
void add_kick(Buffer& b, double start, double gain);
void add_snare(Buffer& b, double start, double gain, std::uint32_t seed);
void add_hat(Buffer& b, double start, double gain, bool open, std::uint32_t seed);

// One bar or more of sixteenths, one character each: 'x' a hit, 'X' an accented hit,
// anything else a rest. The pattern repeats from `start` until `until` seconds (0: the
// buffer's end).
struct DrumPattern {
    std::string kick, snare, hat, open_hat;
};
void add_drums(Buffer& b, double tempo, const DrumPattern& p, double gain, std::uint32_t seed, double start = 0,
               double until = 0);

// Notes as MIDI numbers, one entry per `steps_per_beat`-th of a beat; -1 rests and -2
// holds the previous note on. The line repeats like a drum pattern.
struct NoteLine {
    std::vector<int> notes;
    int steps_per_beat = 4;
    Wave wave = Wave::square;
    double gain = 0.2;
    Envelope envelope;
    double glide = 0;   // semitones each note slides down over its length (a plucked bass)
};
void add_notes(Buffer& b, double tempo, const NoteLine& line, double start = 0, double until = 0);

// Copies a phrase over the whole of `into`, again and again (the last copy cut where
// `into` ends). Music made of one phrase costs the phrase's synthesis, not the whole
// track's; a phrase built with wrap on joins its copies without a click.
void tile(const Buffer& phrase, Buffer& into);

// Scales the buffer down so no sample passes `peak`; a quieter buffer is left alone.
void limit(Buffer& b, double peak = 0.89);

double note_frequency(double midi_note);   // 69 is A 440

std::vector<std::int16_t> to_int16(const std::vector<float>& samples, double gain = 1);

// A number from a text that stays the same from run to run (FNV-1a), for recipes that
// pick their notes from a sound's name.
std::uint32_t text_seed(std::string_view text);

// A small generator of our own, for picking notes and noise.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    int below(int n);                // 0 .. n-1
    double unit();                   // 0 .. 1
private:
    std::uint32_t state_;
};

}  // namespace ritmo::synth
