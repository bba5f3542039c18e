#include "engine/audio/song.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ritmo::music {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double ln2 = 0.69314718055994530942;
constexpr std::size_t block = 32;
constexpr std::size_t max_voices = 48;
constexpr float ceiling = 0.89f;   // the limiter's full scale, with room for the device's own conversion

// sin(2 pi x) for any x, by our own polynomial: the library's differs between machines
// in its last bits, and the samples must not.
double sin_cycles(double x) {
    double t = x - std::floor(x + 0.5);   // -0.5 .. 0.5
    if (t > 0.25) t = 0.5 - t;
    else if (t < -0.25) t = -0.5 - t;
    const double u = 2 * pi * t, u2 = u * u;
    return u * (1 - u2 / 6 * (1 - u2 / 20 * (1 - u2 / 42 * (1 - u2 / 72 * (1 - u2 / 110)))));
}

// sin(2 pi x) from a table of the polynomial's values, read between its entries: the
// oscillators' sine, where the polynomial itself costs too much at every sample.
float sine_table_at(double x) {
    constexpr int size = 4096;
    static const std::vector<float> table = [] {
        std::vector<float> t(size + 1);
        for (int i = 0; i <= size; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(sin_cycles(double(i) / size));
        return t;
    }();
    const double at = (x - std::floor(x)) * size;
    const auto i = static_cast<std::size_t>(at);
    const float frac = static_cast<float>(at - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// e^x, likewise our own: a power of two times a short series.
double exp_own(double x) {
    if (x < -700) return 0;
    if (x > 700) x = 700;
    const double k = std::floor(x / ln2 + 0.5);
    const double r = x - k * ln2;
    double term = 1, sum = 1;
    for (int n = 1; n <= 12; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double frequency_of(double pitch) { return 440 * exp_own((pitch - 69) / 12 * ln2); }

// The factor a level is multiplied by each sample to fall to 1/e in `seconds`.
float decay_factor(double seconds, int rate) {
    return static_cast<float>(exp_own(-1.0 / std::max(1e-4, seconds * rate)));
}

struct NoiseSource {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// A saw with its jump smoothed over one sample (polyBLEP), so high notes do not fold
// back into noise.
float saw(double phase, double step) {
    double v = 2 * phase - 1;
    if (phase < step) {
        const double x = phase / step;
        v -= x + x - x * x - 1;
    } else if (phase > 1 - step) {
        const double x = (phase - 1) / step;
        v -= x * x + x + x + 1;
    }
    return static_cast<float>(v);
}

float square(double phase, double step) {
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    return 0.5f * (saw(phase, step) - saw(shifted, step));
}

// A two-pole state-variable filter: low-pass and band-pass from one state.
struct Filter {
    float low = 0, band = 0;
    float f = 0.1f;   // the cutoff's coefficient, set once a block: the envelope moves slowly
    void tune(double cutoff_share) { f = static_cast<float>(2 * sin_cycles(std::min(0.15, cutoff_share) * 0.5)); }
    float process(float in, float damping) {
        low += f * band;
        const float high = in - low - damping * band;
        band += f * high;
        return low;
    }
};

struct Tuning {
    double attack, decay, sustain, release;   // seconds, a share, seconds
    float gain, pan, send;                    // pan -1 left .. 1 right
    bool ducked;
};

Tuning tuning(Instrument i) {
    switch (i) {
        case Instrument::kick: return {0.001, 0.22, 0, 0.05, 0.95f, 0, 0.02f, false};
        case Instrument::snare: return {0.001, 0.12, 0, 0.05, 0.55f, 0.08f, 0.18f, false};
        case Instrument::clap: return {0.001, 0.14, 0, 0.05, 0.5f, -0.1f, 0.25f, false};
        case Instrument::closed_hat: return {0.0005, 0.035, 0, 0.02, 0.22f, 0.3f, 0.05f, false};
        case Instrument::open_hat: return {0.0005, 0.22, 0, 0.06, 0.18f, -0.3f, 0.1f, false};
        case Instrument::tom: return {0.001, 0.25, 0, 0.05, 0.55f, 0, 0.2f, false};
        case Instrument::bass: return {0.003, 0.25, 0.75, 0.04, 0.42f, 0, 0.0f, true};
        case Instrument::fm_bass: return {0.002, 0.3, 0.7, 0.05, 0.45f, 0, 0.0f, true};
        case Instrument::pad: return {0.25, 0.8, 0.8, 0.5, 0.11f, 0, 0.35f, true};
        case Instrument::saw_lead: return {0.008, 0.3, 0.65, 0.12, 0.17f, -0.15f, 0.3f, false};
        case Instrument::square_lead: return {0.006, 0.25, 0.6, 0.1, 0.17f, 0.15f, 0.3f, false};
        case Instrument::bell: return {0.001, 1.0, 0, 0.3, 0.2f, 0.35f, 0.45f, false};
        case Instrument::arp: return {0.002, 0.18, 0, 0.06, 0.12f, 0.45f, 0.3f, true};
        case Instrument::count: break;
    }
    return {0.01, 0.1, 0.5, 0.1, 0.1f, 0, 0, false};
}

}  // namespace

struct SongRenderer::Voice {
    Instrument instrument;
    Tuning t;
    std::int64_t wait;          // samples before it starts, within the first block
    std::int64_t age = 0;       // samples since it started
    std::int64_t length;        // samples until its release
    double frequency, step;     // Hz, cycles a sample
    double phase[3] = {0, 0, 0};
    float velocity;
    float left, right;          // pan gains
    float level = 0;            // amplitude envelope
    float shape = 1;            // a falling envelope for pitch, filter or FM depth
    float shape_factor;
    float attack_step, decay_factor, release_factor;
    Filter filter;
    float hp = 0;               // the low part removed from noise
    NoiseSource noise;
    bool alive = true;
};

struct SongRenderer::Effects {
    std::vector<float> delay_l, delay_r;
    std::size_t delay_at = 0;
    std::array<std::vector<float>, 8> comb;
    std::array<std::size_t, 8> comb_at{};
    std::array<float, 8> comb_low{};
    std::array<std::vector<float>, 4> pass;
    std::array<std::size_t, 4> pass_at{};
    float duck = 0, duck_factor = 1;
    float limit = 1, limit_release = 1;
};

SongRenderer::SongRenderer(std::shared_ptr<const Score> score, int sample_rate, bool loop)
    : score_(std::move(score)), rate_(std::max(8000, sample_rate)), loop_(loop), fx_(std::make_unique<Effects>()) {
    const double frames_per_beat = score_->seconds_per_beat() * rate_;
    length_ = std::max<std::int64_t>(1, std::llround(score_->length_beats() * frames_per_beat));
    note_frames_.reserve(score_->notes.size());
    for (const Note& n : score_->notes) note_frames_.push_back(std::llround(n.beat * frames_per_beat));
    voices_.reserve(max_voices);
    Effects& fx = *fx_;
    // A dotted eighth: the echo falls between the beats.
    const auto delay = static_cast<std::size_t>(std::clamp(0.75 * frames_per_beat, 100.0, 1.5 * rate_));
    fx.delay_l.assign(delay, 0);
    fx.delay_r.assign(delay, 0);
    static constexpr int combs[] = {1116, 1188, 1277, 1356, 1139, 1211, 1300, 1379};
    static constexpr int passes[] = {556, 441, 579, 464};
    for (std::size_t i = 0; i < 8; ++i)
        fx.comb[i].assign(static_cast<std::size_t>(std::max(1, combs[i] * rate_ / 44100)), 0);
    for (std::size_t i = 0; i < 4; ++i)
        fx.pass[i].assign(static_cast<std::size_t>(std::max(1, passes[i] * rate_ / 44100)), 0);
    fx.duck_factor = decay_factor(0.11, rate_);
    fx.limit_release = static_cast<float>(1.0 / (0.15 * rate_));
}

SongRenderer::~SongRenderer() = default;

void SongRenderer::start_notes(std::int64_t from, std::size_t frames) {
    const std::int64_t end = from + static_cast<std::int64_t>(frames);
    while (next_note_ < note_frames_.size() && note_frames_[next_note_] < end) {
        const Note& n = score_->notes[next_note_];
        const std::int64_t start = std::max(from, note_frames_[next_note_]);
        ++next_note_;
        ++notes_started_;
        if (n.instrument == Instrument::count) continue;
        if (voices_.size() >= max_voices) voices_.erase(voices_.begin());   // the oldest gives way
        Voice v;
        v.instrument = n.instrument;
        v.t = tuning(n.instrument);
        v.wait = start - from;
        v.length = std::max<std::int64_t>(1, std::llround(n.beats * score_->seconds_per_beat() * rate_));
        // A drum rings out its own decay, however short its note is written.
        if (is_drum(n.instrument)) v.length = std::max<std::int64_t>(v.length, std::llround(4 * v.t.decay * rate_));
        double f = frequency_of(n.pitch);
        if (n.instrument == Instrument::tom) f = 55 + (n.pitch - 41) * 14.0;
        v.frequency = f;
        v.step = f / rate_;
        v.velocity = static_cast<float>(std::clamp(n.velocity, 1, 127)) / 127.0f;
        // A pitch of its own for each voice of a chord, around the tuning's place.
        float pan = v.t.pan;
        if (n.instrument == Instrument::pad || n.instrument == Instrument::arp || n.instrument == Instrument::bell)
            pan = std::clamp(pan + static_cast<float>(((n.pitch * 7) % 12) - 5.5) * 0.07f, -0.8f, 0.8f);
        if (n.instrument == Instrument::tom) pan = std::clamp(static_cast<float>(n.pitch - 45) * 0.1f, -0.5f, 0.5f);
        const double angle = (pan + 1) * 0.125;   // a quarter turn from left to right
        v.left = static_cast<float>(sin_cycles(angle + 0.25));
        v.right = static_cast<float>(sin_cycles(angle));
        v.attack_step = static_cast<float>(1.0 / std::max(1.0, v.t.attack * rate_));
        v.decay_factor = decay_factor(v.t.decay, rate_);
        // The release is the time to fall by about 26 dB; the voice ends at 60.
        v.release_factor = decay_factor(v.t.release / 3, rate_);
        double shape_seconds = 0.2;
        switch (n.instrument) {
            case Instrument::kick: shape_seconds = 0.035; break;
            case Instrument::tom: shape_seconds = 0.06; break;
            case Instrument::bass: shape_seconds = 0.12; break;
            case Instrument::fm_bass: shape_seconds = 0.16; break;
            case Instrument::pad: shape_seconds = 1.5; break;
            case Instrument::saw_lead: shape_seconds = 0.25; break;
            case Instrument::square_lead: shape_seconds = 0.2; break;
            case Instrument::bell: shape_seconds = 0.45; break;
            case Instrument::arp: shape_seconds = 0.08; break;
            default: break;
        }
        v.shape_factor = decay_factor(shape_seconds, rate_);
        v.filter.tune(cutoff(v) / rate_);
        v.noise.state = 0x9E3779B9u ^ (notes_started_ * 2654435761u);
        if (v.noise.state == 0) v.noise.state = 1;
        voices_.push_back(v);
    }
}

// A filtered voice's cutoff in Hz, opening or closing with its shape envelope.
double SongRenderer::cutoff(const Voice& v) {
    const double shape = v.shape;
    switch (v.instrument) {
        case Instrument::clap: return 1400;
        case Instrument::bass: return 180 + 2200 * shape;
        case Instrument::pad: return 700 + 900 * (1 - shape);
        case Instrument::saw_lead: return 900 + 3200 * shape;
        case Instrument::square_lead: return 1200 + 2800 * shape;
        case Instrument::arp: return 600 + 4200 * shape;
        default: return 2000;
    }
}

void SongRenderer::render_block(float* out, std::size_t frames, bool retune) {
    Effects& fx = *fx_;
    scratch_.assign(frames * 5, 0.0f);   // dry left, dry right, ducked left, ducked right, send
    float* dry_l = scratch_.data();
    float* dry_r = dry_l + frames;
    float* duck_l = dry_r + frames;
    float* duck_r = duck_l + frames;
    float* send = duck_r + frames;
    std::vector<std::int64_t> kicks;

    for (Voice& v : voices_) {
        float* to_l = v.t.ducked ? duck_l : dry_l;
        float* to_r = v.t.ducked ? duck_r : dry_r;
        const float gain = v.t.gain * v.velocity;
        if (retune) v.filter.tune(cutoff(v) / rate_);
        for (std::size_t i = 0; i < frames; ++i) {
            if (v.wait > 0) {
                --v.wait;
                continue;
            }
            if (v.age == 0 && v.instrument == Instrument::kick) kicks.push_back(static_cast<std::int64_t>(i));
            // The envelope: a straight attack, a fall towards the sustain, and from the
            // note's end a fall to nothing.
            if (v.age < v.length) {
                if (v.level < 1 && v.age * v.attack_step < 1) v.level = std::min(1.0f, (v.age + 1) * v.attack_step);
                else v.level = static_cast<float>(v.t.sustain) + (v.level - static_cast<float>(v.t.sustain)) * v.decay_factor;
            } else {
                v.level *= v.release_factor;
                if (v.level < 1e-3f) {
                    v.alive = false;
                    break;
                }
            }
            v.shape *= v.shape_factor;
            float s = 0;
            switch (v.instrument) {
                case Instrument::kick: {
                    const double f = 42 + 120 * v.shape;
                    v.phase[0] += f / rate_;
                    s = sine_table_at(v.phase[0]) + (v.age < 40 ? v.noise.next() * 0.25f : 0.0f);
                    break;
                }
                case Instrument::tom: {
                    v.phase[0] += v.frequency * (1 + 0.7 * v.shape) / rate_;
                    s = sine_table_at(v.phase[0]);
                    break;
                }
                case Instrument::snare: {
                    v.phase[0] += 185.0 / rate_;
                    const float n = v.noise.next();
                    v.hp += 0.25f * (n - v.hp);
                    s = 0.55f * sine_table_at(v.phase[0]) * v.shape + 0.9f * (n - v.hp);
                    break;
                }
                case Instrument::clap: {
                    // Three quick claps, then the ring of the room.
                    const std::int64_t ms = v.age * 1000 / rate_;
                    const float burst = ms < 30 ? (ms % 10 < 4 ? 1.0f : 0.3f) : 1.0f;
                    v.filter.process(v.noise.next(), 0.7f);
                    s = 2.2f * v.filter.band * burst;
                    break;
                }
                case Instrument::closed_hat:
                case Instrument::open_hat: {
                    const float n = v.noise.next();
                    v.hp += 0.55f * (n - v.hp);
                    s = n - v.hp;
                    break;
                }
                case Instrument::bass: {
                    v.phase[0] += v.step;
                    v.phase[0] -= std::floor(v.phase[0]);
                    const float raw = saw(v.phase[0], v.step);
                    s = v.filter.process(raw, 0.55f);
                    break;
                }
                case Instrument::fm_bass: {
                    v.phase[1] += v.step;
                    const double mod = sine_table_at(v.phase[1]) * (0.4 + 2.2 * v.shape);
                    v.phase[0] += v.step;
                    s = sine_table_at(v.phase[0] + mod / (2 * pi));
                    break;
                }
                case Instrument::pad: {
                    float sum = 0;
                    static constexpr double detune[3] = {0.9954, 1.0, 1.0046};
                    for (int k = 0; k < 3; ++k) {
                        const double st = v.step * detune[k];
                        v.phase[k] += st;
                        v.phase[k] -= std::floor(v.phase[k]);
                        sum += saw(v.phase[k], st);
                    }
                    s = v.filter.process(sum * 0.45f, 0.8f);
                    break;
                }
                case Instrument::saw_lead: {
                    const double vib = v.age > rate_ / 6 ? 1 + 0.004 * sine_table_at(static_cast<double>(v.age) * 5.5 / rate_) : 1;
                    float sum = 0;
                    for (int k = 0; k < 2; ++k) {
                        const double st = v.step * vib * (k ? 1.0035 : 0.9965);
                        v.phase[k] += st;
                        v.phase[k] -= std::floor(v.phase[k]);
                        sum += saw(v.phase[k], st);
                    }
                    s = v.filter.process(sum * 0.6f, 0.45f);
                    break;
                }
                case Instrument::square_lead: {
                    v.phase[0] += v.step;
                    v.phase[0] -= std::floor(v.phase[0]);
                    s = v.filter.process(square(v.phase[0], v.step) * 1.3f, 0.5f);
                    break;
                }
                case Instrument::bell: {
                    v.phase[1] += v.step * 3.5;
                    const double mod = sine_table_at(v.phase[1]) * 3.2 * v.shape;
                    v.phase[0] += v.step;
                    s = sine_table_at(v.phase[0] + mod / (2 * pi));
                    break;
                }
                case Instrument::arp: {
                    v.phase[0] += v.step;
                    v.phase[0] -= std::floor(v.phase[0]);
                    s = v.filter.process(square(v.phase[0], v.step) * 1.3f, 0.6f);
                    break;
                }
                case Instrument::count: break;
            }
            ++v.age;
            const float out_v = s * v.level * gain;
            to_l[i] += out_v * v.left;
            to_r[i] += out_v * v.right;
            send[i] += out_v * v.t.send;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.alive; });

    // The pads and basses duck under each kick; then the echo and the room; then the limiter.
    const auto gain = static_cast<float>(score_->gain);
    std::size_t next_kick = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        while (next_kick < kicks.size() && kicks[next_kick] == static_cast<std::int64_t>(i)) {
            fx.duck = 0.55f;
            ++next_kick;
        }
        const float keep = 1 - fx.duck;
        fx.duck *= fx.duck_factor;
        float l = (dry_l[i] + duck_l[i] * keep) * gain, r = (dry_r[i] + duck_r[i] * keep) * gain;
        const float in = send[i];

        // Ping-pong: the left echo feeds the right one.
        const std::size_t d = fx.delay_at;
        const float echo_l = fx.delay_l[d], echo_r = fx.delay_r[d];
        fx.delay_l[d] = in * 0.5f + echo_r * 0.38f;
        fx.delay_r[d] = echo_l;
        fx.delay_at = d + 1 == fx.delay_l.size() ? 0 : d + 1;

        float wet[2] = {0, 0};
        for (std::size_t c = 0; c < 8; ++c) {
            std::vector<float>& line = fx.comb[c];
            std::size_t& at = fx.comb_at[c];
            const float y = line[at];
            fx.comb_low[c] = y * 0.7f + fx.comb_low[c] * 0.3f;
            line[at] = in + fx.comb_low[c] * 0.8f;
            if (++at == line.size()) at = 0;
            wet[c / 4] += y;
        }
        for (std::size_t p = 0; p < 4; ++p) {
            std::vector<float>& line = fx.pass[p];
            std::size_t& at = fx.pass_at[p];
            float& w = wet[p / 2];
            const float buffered = line[at];
            line[at] = w + buffered * 0.5f;
            w = buffered - w;
            if (++at == line.size()) at = 0;
        }
        l += (echo_l * 0.5f + wet[0] * 0.06f) * gain;
        r += (echo_r * 0.5f + wet[1] * 0.06f) * gain;

        // The limiter catches a peak at once and lets go over a sixth of a second.
        const float peak = std::max(std::fabs(l), std::fabs(r)) * fx.limit;
        if (peak > ceiling) fx.limit *= ceiling / peak;
        else fx.limit = std::min(1.0f, fx.limit + fx.limit_release);
        out[2 * i] = std::clamp(l * fx.limit, -ceiling, ceiling);
        out[2 * i + 1] = std::clamp(r * fx.limit, -ceiling, ceiling);
    }
}

std::size_t SongRenderer::render(float* stereo, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && !finished()) {
        const std::int64_t in_pass = position_ % length_;
        if (in_pass == 0 && position_ > 0) next_note_ = 0;   // a looped piece begins its next pass
        // Blocks stand on fixed places of the pass, whatever is asked for at a time: the
        // filters are tuned once a block, so the samples must not depend on the asking.
        std::size_t n = std::min(block - static_cast<std::size_t>(in_pass % block), frames - done);
        n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(n), length_ - in_pass));
        // The notes of a whole block start at its beginning (each waiting for its sample),
        // so a block cut by the asking starts the same voices as one made at once.
        const bool block_start = in_pass % block == 0;
        if (block_start)
            start_notes(in_pass, static_cast<std::size_t>(std::min<std::int64_t>(block, length_ - in_pass)));
        render_block(stereo + 2 * done, n, block_start);
        position_ += static_cast<std::int64_t>(n);
        done += n;
    }
    return done;
}

void SongRenderer::skip(std::size_t frames) {
    std::vector<float> sink(2 * block);
    while (frames > 0 && !finished()) {
        const std::size_t n = std::min(block, frames);
        const std::size_t made = render(sink.data(), n);
        if (made == 0) break;
        frames -= made;
    }
}

std::vector<float> render_song(const Score& score, int sample_rate, int passes) {
    passes = std::max(1, passes);
    SongRenderer r(std::make_shared<const Score>(score), sample_rate, passes > 1);
    const auto frames = static_cast<std::size_t>(r.length_frames()) * static_cast<std::size_t>(passes);
    std::vector<float> out(frames * 2);
    r.render(out.data(), frames);
    return out;
}

double excerpt_loudness_db(const Score& score, double from, double beats, int sample_rate) {
    Score part = score;
    part.notes.clear();
    part.gain = 1;
    const double to = from + beats;
    for (const Note& n : score.notes)
        if (n.beat >= from && n.beat < to) {
            Note moved = n;
            moved.beat -= from;
            part.notes.push_back(moved);
        }
    part.bars = static_cast<int>(std::ceil(beats / score.beats_per_bar));
    part.end_beat = beats;
    return loudness_db(render_song(part, sample_rate));
}

double db_factor(double db) { return exp_own(db / 20 * 2.30258509299404568402); }

double loudness_db(const std::vector<float>& stereo) {
    if (stereo.empty()) return -200;
    double sum = 0;
    for (float v : stereo) sum += static_cast<double>(v) * v;
    const double mean = sum / static_cast<double>(stereo.size());
    return mean > 0 ? 10 * std::log10(mean) : -200;
}

}  // namespace ritmo::music
