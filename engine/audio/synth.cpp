/*
 * Builds sounds by adding them sample by sample into a shared buffer. The pattern functions walk a
 * repeating line step by step and turn each step into a drum hit or a note, and these come down to
 * one tone generator and one noise generator, which shape their samples with Envelope::at and mix
 * them in through Buffer::add. The buffer is the only state that passes between calls. Since limit
 * measures what the buffer already holds, it belongs after the last sound is added and before
 * to_int16.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace ritmo::synth {

namespace {

constexpr double two_pi = 6.28318530717958647692;

// One cycle of the wave at phase 0..1, between -1 and 1.
double wave_value(Wave w, double phase) {
    // The phase must stay below 1. The triangle starts at its lowest point: phase 0 gives -1, 0.25
    // gives 0, 0.5 gives 1 and 0.75 gives 0 again.
    switch (w) {
        case Wave::sine: return std::sin(two_pi * phase);
        case Wave::square: return phase < 0.5 ? 0.8 : -0.8;   // a square is loud: brought to a sine's weight
        case Wave::pulse25: return phase < 0.25 ? 0.8 : -0.8;
        case Wave::triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::saw: return 0.8 * (2 * phase - 1);
    }
    return 0;
}

std::int64_t first_sample(const Buffer& b, double start) {
    return static_cast<std::int64_t>(std::llround(start * b.sample_rate()));
}

// Where a repeating pattern stops: `until`, or the buffer's end.
double pattern_end(const Buffer& b, double until) { return until > 0 ? until : b.seconds(); }

}  // namespace

// With the default envelope and a length of 0.1, t = 0.044 is halfway through the decay and gives
// 0.8, while t = 0.13 is halfway through the release and gives 0.3.
double Envelope::at(double t, double length) const {
    if (t < 0) return 0;
    auto before_release = [this](double u) {
        if (attack > 0 && u < attack) return u / attack;
        if (decay > 0 && u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length) return before_release(t);
    // The release falls from wherever the note was when it ended.
    const double r = t - length;
    if (release <= 0 || r >= release) return 0;
    // Reading the level at `length` lets a note shorter than its attack fade without a jump: a
    // length of 0.002 against an attack of 0.004 releases from 0.5, not from the sustain.
    return before_release(length) * (1 - r / release);
}

Buffer::Buffer(int sample_rate, double seconds, bool wrap)
    : rate_(std::max(1000, sample_rate)), wrap_(wrap) {
    // clamp would pass a NaN through, so a length that isn't finite becomes an empty buffer first.
    const double s = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 600.0) : 0.0;
    samples_.assign(static_cast<std::size_t>(std::llround(s * rate_)), 0.0f);
}

void Buffer::add(std::int64_t i, float v) {
    const auto n = static_cast<std::int64_t>(samples_.size());
    if (n == 0) return;
    if (i < 0 || i >= n) {
        if (!wrap_) return;
        i %= n;
        // The remainder keeps the sign of i, so a negative index needs one more n: with n = 100,
        // -30 lands on 70.
        if (i < 0) i += n;
    }
    samples_[static_cast<std::size_t>(i)] += v;
}

void add_tone(Buffer& b, const Tone& t) {
    // Written as a negated test so that NaN is turned away too.
    if (!(t.length > 0) || !(t.frequency > 0)) return;
    const double rate = b.sample_rate();
    const double total = t.length + std::max(0.0, t.envelope.release);
    const auto count = static_cast<std::int64_t>(total * rate);
    const std::int64_t first = first_sample(b, t.start);
    const double f_end = t.end_frequency > 0 ? t.end_frequency : t.frequency;
    double phase = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double time = i / rate;
        const double glide = std::min(1.0, time / t.length);
        // The glide moves by equal ratios, so it sounds even in pitch: from 150 to 45 Hz the
        // midpoint is about 82 Hz. It stays at the end frequency through the release.
        double f = t.frequency * std::pow(f_end / t.frequency, glide);
        if (t.vibrato_depth > 0) f *= 1 + t.vibrato_depth * std::sin(two_pi * t.vibrato_rate * time);
        const double level = t.envelope.at(time, t.length);
        b.add(first + i, static_cast<float>(t.gain * level * wave_value(t.wave, phase)));
        // The phase is summed from sample to sample because the frequency changes; computing it as
        // f * time would make the wave jump during a glide or vibrato.
        phase += f / rate;
        phase -= std::floor(phase);
    }
}

void add_noise(Buffer& b, const Noise& n) {
    if (!(n.length > 0)) return;
    const double rate = b.sample_rate();
    const double total = n.length + std::max(0.0, n.envelope.release);
    const auto count = static_cast<std::int64_t>(total * rate);
    const std::int64_t first = first_sample(b, n.start);
    // The lower bound keeps the filter moving and the division by sqrt(k) finite. At 1 the filter
    // passes the white noise unchanged.
    const double k = std::clamp(n.brightness, 0.01, 1.0);
    Dice dice(n.seed);
    double smooth = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double white = dice.unit() * 2 - 1;
        smooth += k * (white - smooth);
        const double level = n.envelope.at(i / rate, n.length);
        // A darker noise is quieter after the filter; lift it back towards the white's weight.
        b.add(first + i, static_cast<float>(n.gain * level * smooth / std::sqrt(k)));
    }
}

void add_kick(Buffer& b, double start, double gain) {
    Tone t;
    t.start = start;
    t.length = 0.12;
    t.frequency = 150;
    t.end_frequency = 45;
    t.gain = gain;
    t.envelope = Envelope{0.001, 0.1, 0.3, 0.08};
    add_tone(b, t);
}

void add_snare(Buffer& b, double start, double gain, std::uint32_t seed) {
    Tone body;
    body.start = start;
    body.length = 0.05;
    body.frequency = 210;
    body.end_frequency = 160;
    body.gain = gain * 0.5;
    body.wave = Wave::triangle;
    body.envelope = Envelope{0.001, 0.04, 0.2, 0.05};
    add_tone(b, body);
    Noise n;
    n.start = start;
    n.length = 0.07;
    n.gain = gain * 0.7;
    n.brightness = 0.6;
    n.envelope = Envelope{0.001, 0.06, 0.25, 0.08};
    n.seed = seed;
    add_noise(b, n);
}

void add_hat(Buffer& b, double start, double gain, bool open, std::uint32_t seed) {
    Noise n;
    n.start = start;
    n.length = open ? 0.12 : 0.02;
    n.gain = gain;
    n.brightness = 1;
    n.envelope = Envelope{0.0005, open ? 0.1 : 0.015, 0.15, open ? 0.1 : 0.02};
    n.seed = seed;
    add_noise(b, n);
}

void add_drums(Buffer& b, double tempo, const DrumPattern& p, double gain, std::uint32_t seed, double start,
               double until) {
    if (!(tempo > 0)) return;
    const double sixteenth = 60.0 / tempo / 4;
    const double end = pattern_end(b, until);
    auto lane = [&](const std::string& hits, auto hit) {
        if (hits.empty()) return;
        std::size_t step = 0;
        // The small margin stops rounding in the summed t from letting in an extra step right at
        // the end. Steps count through rests, and each lane wraps at its own length, so lanes of
        // different lengths drift against each other.
        for (double t = start; t < end - 1e-9; t += sixteenth, ++step) {
            const char c = hits[step % hits.size()];
            if (c == 'x' || c == 'X') hit(t, c == 'X' ? gain : gain * 0.7, static_cast<std::uint32_t>(step));
        }
    };
    lane(p.kick, [&](double t, double g, std::uint32_t) { add_kick(b, t, g); });
    // Adding the step to the seed gives repeated hits different noise, yet the same noise on every
    // run.
    lane(p.snare, [&](double t, double g, std::uint32_t s) { add_snare(b, t, g * 0.8, seed + s); });
    lane(p.hat, [&](double t, double g, std::uint32_t s) { add_hat(b, t, g * 0.3, false, seed * 3 + s); });
    lane(p.open_hat, [&](double t, double g, std::uint32_t s) { add_hat(b, t, g * 0.25, true, seed * 7 + s); });
}

void add_notes(Buffer& b, double tempo, const NoteLine& line, double start, double until) {
    if (!(tempo > 0) || line.notes.empty() || line.steps_per_beat <= 0) return;
    const double step = 60.0 / tempo / line.steps_per_beat;
    const double end = pattern_end(b, until);
    const std::size_t n = line.notes.size();
    std::size_t i = 0;
    for (double t = start; t < end - 1e-9; t += step, ++i) {
        const int note = line.notes[i % n];
        // A hold is skipped here because the note before it has already been made long enough to
        // cover it.
        if (note < 0) continue;
        // A note lasts over the holds that follow it.
        std::size_t held = 1;
        while (held < n && line.notes[(i + held) % n] == -2) ++held;
        Tone tone;
        tone.start = t;
        // At 120 beats per minute and 4 steps per beat, a note with one hold spans 0.25 s and gets
        // a length of 0.23 s; the gap sets off the next note. The release comes on top and may run
        // past `end`.
        tone.length = std::min(step * held, end - t) * 0.92;
        tone.frequency = note_frequency(note);
        if (line.glide != 0) tone.end_frequency = note_frequency(note - line.glide);
        tone.gain = line.gain;
        tone.wave = line.wave;
        tone.envelope = line.envelope;
        add_tone(b, tone);
    }
}

void tile(const Buffer& phrase, Buffer& into) {
    const auto& from = phrase.samples();
    auto& to = into.samples();
    if (from.empty()) return;
    // Adds to what `into` already holds. Samples are matched by index, so both buffers need the
    // same sample rate.
    for (std::size_t i = 0; i < to.size(); ++i) to[i] += from[i % from.size()];
}

void limit(Buffer& b, double peak) {
    float top = 0;
    for (float v : b.samples()) top = std::max(top, std::fabs(v));
    if (top <= peak || top == 0) return;
    // One factor for the whole buffer keeps the balance between sounds: a top of 1.78 with a peak
    // of 0.89 halves everything.
    const float k = static_cast<float>(peak / top);
    for (float& v : b.samples()) v *= k;
}

double note_frequency(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

std::vector<std::int16_t> to_int16(const std::vector<float>& samples, double gain) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping before the conversion keeps loud samples at the limit instead of overflowing 16
        // bits; the results span -32767 to 32767.
        const double v = std::clamp(samples[i] * gain, -1.0, 1.0);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return out;
}

std::uint32_t text_seed(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Unsigned bytes keep the result the same whether or not plain char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A zero state would stay zero for ever, which is why the constructor replaces a zero seed.
std::uint32_t Dice::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// With n of 1 or less the generator doesn't advance, so later draws are unaffected.
int Dice::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

// Keeps the top 24 bits and divides by 2 to the 24th, so the result can be 0 but never reaches 1.
double Dice::unit() { return (next() >> 8) * (1.0 / 16777216.0); }

}  // namespace ritmo::synth
