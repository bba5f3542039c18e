#include "game/art/composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "game/art/recipes.h"

namespace ritmo {

namespace {

using music::Instrument;
using music::Note;
using music::Score;
using music::Section;
using synth::Dice;

struct Mode {
    const char* name;
    std::array<int, 7> steps;
};

constexpr Mode modes[] = {
    {"minor", {0, 2, 3, 5, 7, 8, 10}},      {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"major", {0, 2, 4, 5, 7, 9, 11}},      {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},   {"harmonic minor", {0, 2, 3, 5, 7, 8, 11}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};

// Four chords a phrase, as scale degrees from 0.
constexpr std::array<int, 4> progressions[] = {
    {0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 0, 3, 4}, {0, 2, 3, 1}, {0, 5, 3, 4},
    {0, 3, 5, 4}, {5, 3, 0, 4}, {0, 4, 5, 3}, {0, 6, 3, 4}, {0, 3, 0, 4}, {0, 2, 5, 4},
    {3, 4, 0, 0}, {0, 5, 6, 4}, {0, 1, 3, 4}, {0, 4, 3, 5},
};

// Drum grooves: sixteen steps a bar; 'x' a hit, 'X' an accent.
struct Groove {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;   // '1' the chord's root, '2' an octave up, '5' its fifth, '.' a rest
};

constexpr Groove grooves[] = {
    {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "1.1.1.2.1.1.1.2."},
    {"x.....x...x.....", "....x.......x...", "xxxxxxxxxxxxxxxx", "1..1..1.1..1..2."},
    {"x..x..x...x..x..", "....X.......X..x", "..x...x...x...x.", "11.11.1.11.12.1."},
    {"X.......x.x.....", "....x.......x...", "x.xxx.xxx.xxx.xx", "1...2.1.1...2.11"},
    {"x...x...x...x.x.", "....x..x....x...", "x.x.x.x.x.x.x.x.", "2121212121212121"},
    {"x..x....x..x....", "....x.......x..x", "x.x.x.x.x.x.x.x.", "1..5..1.1..5..2."},
    {"x...x...x..xx...", "....x.......x...", "xxx.xxx.xxx.xxx.", ".1.1.1.2.1.1.1.5"},
};

// Where the notes of the motif fall in its bar, in eighths: 1 a note, 0 a rest or a hold.
constexpr std::array<int, 8> rhythms[] = {
    {1, 0, 1, 1, 0, 1, 1, 0}, {1, 1, 1, 0, 1, 0, 1, 1}, {1, 0, 0, 1, 1, 0, 1, 0},
    {1, 1, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1, 0, 1},
    {0, 1, 1, 0, 1, 1, 0, 1}, {1, 0, 1, 1, 1, 0, 1, 0},
};

// Sections of whole bars adding up to `bars`: an intro; two or more rounds of a main
// section, a build and a drop, with a break between rounds; an outro. The sections are
// cut in units of bars (four in a long track, fewer in a short one) and what is left
// over lengthens the last drop.
std::vector<Section> plan_sections(int bars) {
    const int u = bars >= 52 ? 4 : bars >= 26 ? 2 : 1;
    const int rounds = std::max(1, (bars - u) / (6 * u));
    std::vector<Section> out;
    int at = 0;
    auto add = [&](const char* name, int n) {
        if (n <= 0) return;
        out.push_back(Section{name, at, n});
        at += n;
    };
    add("intro", std::min(u, bars));
    for (int r = 0; r < rounds; ++r) {
        if (r > 0) add("break", u);
        add("main", 2 * u);
        add("build", u);
        add("drop", 2 * u);
    }
    const int outro = std::min(u, std::max(0, bars - at));
    // A track too short for one round keeps what fits.
    while (at + outro > bars && out.size() > 1) {
        at -= out.back().bars;
        out.pop_back();
    }
    if (!out.empty() && at + outro < bars) {
        out.back().bars += bars - outro - at;
        at = bars - outro;
    }
    add("outro", outro);
    return out;
}

class Writer {
public:
    Writer(Score& s, Dice& d) : score_(s), dice_(d) {}

    Score& score_;
    Dice& dice_;
    const Mode* mode = nullptr;
    int tonic = 48;   // the key's C-octave note: 48 + key
    std::array<int, 4> progression{};
    std::array<int, 8> motif_rhythm{};
    std::array<int, 8> motif_steps{};   // scale steps from the chord's root
    const Groove* groove = nullptr;
    bool sixteenth_arp = true;
    int arp_shape = 0;
    Instrument main_lead = Instrument::square_lead, drop_lead = Instrument::saw_lead;
    Instrument drop_bass = Instrument::fm_bass, main_bass = Instrument::bass;

    int pitch(int degree, int octave) const {
        const int d = ((degree % 7) + 7) % 7;
        const int up = (degree - d) / 7;
        return tonic + 12 * (octave + up) + mode->steps[static_cast<std::size_t>(d)];
    }
    int chord_at(int bar) const { return progression[static_cast<std::size_t>(bar % 4)]; }

    void note(double beat, double beats, int p, int velocity, Instrument i) {
        score_.notes.push_back(Note{beat, beats, p, std::clamp(velocity, 1, 127), i});
    }
    void drum(double beat, int key, int velocity, Instrument i) { note(beat, 0.25, key, velocity, i); }

    double bar_beat(int bar) const { return bar * 4.0; }

    void pad(int bar, int velocity) {
        const int c = chord_at(bar);
        for (int voice : {0, 2, 4}) note(bar_beat(bar), 4, pitch(c + voice, 1), velocity, Instrument::pad);
    }

    void arp(int bar, int velocity, bool sixteenths) {
        static constexpr std::array<std::array<int, 8>, 4> shapes{{
            {0, 2, 4, 7, 4, 2, 0, 2}, {7, 4, 2, 0, 2, 4, 7, 9}, {0, 4, 2, 4, 0, 4, 2, 7}, {0, 2, 4, 2, 7, 4, 9, 4}}};
        const auto& shape = shapes[static_cast<std::size_t>(arp_shape)];
        const int steps = sixteenths ? 16 : 8;
        const double each = 4.0 / steps;
        for (int k = 0; k < steps; ++k)
            note(bar_beat(bar) + k * each, each, pitch(chord_at(bar) + shape[static_cast<std::size_t>(k % 8)], 2),
                 velocity - (k % 4 ? 12 : 0), Instrument::arp);
    }

    void bass(int bar, int velocity, Instrument i) {
        const int root = pitch(chord_at(bar), -1);
        for (int k = 0; k < 16; ++k) {
            const char c = groove->bass[k];
            if (c == '.') continue;
            const int p = c == '2' ? root + 12 : c == '5' ? pitch(chord_at(bar) + 4, -1) : root;
            // A note lasts until the next one of the line.
            int len = 1;
            while (k + len < 16 && groove->bass[k + len] == '.') ++len;
            note(bar_beat(bar) + k * 0.25, len * 0.25 * 0.9, p, velocity - (k % 4 ? 10 : 0), i);
        }
    }

    void drums(int bar, int velocity, bool kick, bool snare, bool hats, bool open_hats, bool clap) {
        const double b = bar_beat(bar);
        for (int k = 0; k < 16; ++k) {
            const double t = b + k * 0.25;
            if (kick && groove->kick[k] != '.') drum(t, 36, groove->kick[k] == 'X' ? velocity : velocity - 8, Instrument::kick);
            if (snare && groove->snare[k] != '.') drum(t, 38, groove->snare[k] == 'X' ? velocity : velocity - 10, Instrument::snare);
            if (clap && (k == 4 || k == 12)) drum(t, 39, velocity - 15, Instrument::clap);
            if (hats && groove->hat[k] != '.') drum(t, 42, velocity - (k % 2 ? 35 : 20), Instrument::closed_hat);
            if (open_hats && k % 4 == 2) drum(t, 46, velocity - 30, Instrument::open_hat);
        }
    }

    // The motif over a bar's chord, in one of four guises: as it is, with its end
    // changed, moved to the next chord's root, or turned upside down (the answer).
    void melody(int bar, int phrase_bar, int octave, int velocity, Instrument i, bool augmented) {
        const int c = chord_at(bar);
        const int guise = phrase_bar % 4;
        for (int k = 0; k < 8; ++k) {
            if (!motif_rhythm[static_cast<std::size_t>(k)]) continue;
            int step = motif_steps[static_cast<std::size_t>(k)];
            if (guise == 1 && k >= 5) step = motif_steps[static_cast<std::size_t>(7 - k)] + 1;
            if (guise == 3) step = motif_steps[0] - (step - motif_steps[0]);
            int len = 1;
            while (k + len < 8 && !motif_rhythm[static_cast<std::size_t>(k + len)]) ++len;
            if (guise == 3 && k + len >= 8) step = 0;   // the answer comes home to the root
            const double each = augmented ? 1.0 : 0.5;
            if (augmented && k >= 4) break;   // a bar holds half the motif at quarter notes
            note(bar_beat(bar) + k * each, len * each * 0.95, pitch(c + step, octave), velocity - (k % 2 ? 8 : 0), i);
        }
    }

    void fill(int bar) {   // toms down the last beat of a build
        static constexpr int keys[] = {50, 48, 45, 41};
        for (int k = 0; k < 4; ++k) drum(bar_beat(bar) + 3 + k * 0.25, keys[k], 105, Instrument::tom);
    }

    void build_roll(int bar, int of_bars, int index) {
        // The roll gets denser and louder bar by bar: quarters, eighths, sixteenths.
        const int stage = of_bars <= 1 ? 2 : std::min(2, index * 3 / of_bars);
        const int hits = 4 << stage;
        for (int k = 0; k < hits; ++k)
            drum(bar_beat(bar) + k * 4.0 / hits, 38, 60 + 40 * (index * hits + k) / std::max(1, of_bars * hits),
                 Instrument::snare);
        drums(bar, 100, true, false, false, false, false);
    }

    int round = -1;   // which round of main, build and drop the piece is in

    void write_section(const Section& s, bool looped, bool last_section) {
        // Each round takes the motif's guises from another bar, and every other round
        // hands the drop's lead to the other lead, so the motif comes back varied.
        if (s.name == "main") ++round;
        const int turn = std::max(0, round);
        const Instrument drop_voice = turn % 2 ? main_lead : drop_lead;
        for (int k = 0; k < s.bars; ++k) {
            const int bar = s.first_bar + k;
            const bool last = k + 1 == s.bars;
            if (s.name == "intro") {
                pad(bar, 70 + 30 * k / std::max(1, s.bars));
                arp(bar, 70, false);
                if (2 * k >= s.bars) drums(bar, 90, true, false, true, false, false);
            } else if (s.name == "main") {
                pad(bar, 60);
                drums(bar, 110, true, true, true, false, false);
                bass(bar, 105, main_bass);
                melody(bar, k + turn, 2, 100, main_lead, false);
                if (k % 2) arp(bar, 55, sixteenth_arp);
            } else if (s.name == "build") {
                pad(bar, 80);
                arp(bar, 60 + 40 * k / std::max(1, s.bars), true);
                build_roll(bar, s.bars, k);
                if (!last) bass(bar, 95, main_bass);
                else fill(bar);
            } else if (s.name == "drop") {
                pad(bar, 75);
                drums(bar, 120, true, true, true, true, true);
                bass(bar, 115, drop_bass);
                melody(bar, k + turn, k >= s.bars / 2 && s.bars > 1 ? 3 : 2, 112, drop_voice, false);
                if (k % 2 == 0)
                    for (int b = 0; b < 4; b += 2) note(bar_beat(bar) + b, 2, pitch(chord_at(bar) + 4, 3), 70, Instrument::bell);
            } else if (s.name == "break") {
                pad(bar, 95);
                melody(bar, k + turn, 3, 90, Instrument::bell, true);
                arp(bar, 50, false);
                if (last) drums(bar, 70, false, false, true, false, false);
            } else {   // outro
                const bool fade = !looped && last_section;
                const int v = fade ? 95 - 45 * k / std::max(1, s.bars) : 90;
                if (last && fade) {
                    const int c = chord_at(bar);
                    for (int voice : {0, 2, 4}) note(bar_beat(bar), 3.5, pitch(c + voice, 1), v, Instrument::pad);
                    note(bar_beat(bar), 3, pitch(c, 3), v - 20, Instrument::bell);
                } else {
                    pad(bar, v);
                    arp(bar, v - 25, false);
                    if (2 * k < s.bars || looped) drums(bar, v + 10, true, false, true, false, false);
                }
            }
        }
    }
};

// Every track is brought to one loudness: its first drop, made on its own at a low rate
// (a few milliseconds), sets the master's level, so a fast track's busier drums do not
// make it louder than a slow one's.
void even_loudness(Score& s) {
    constexpr double target_db = -12.5;
    for (const Section& sec : s.sections)
        if (sec.name == "drop") {
            const double measured = music::excerpt_loudness_db(s, sec.first_bar, std::min(2, sec.bars), 11025);
            // In hundredths of a decibel, so the last bits of the library's logarithm,
            // which differ between machines, do not reach the samples.
            const double change = std::round(std::clamp(target_db - measured, -9.0, 9.0) * 100) / 100;
            s.gain = music::db_factor(change);
            return;
        }
}

}  // namespace

music::Score compose_track(std::string_view name, double tempo, double seconds, bool looped) {
    Score s;
    s.name = std::string(name);
    s.tempo = std::clamp(std::isfinite(tempo) ? tempo : 120.0, 40.0, 300.0);
    s.looped = looped;
    Dice dice(synth::text_seed(name));
    const double bar = s.bar_seconds();
    s.bars = std::max(4, static_cast<int>(std::lround((std::isfinite(seconds) ? std::max(0.0, seconds) : 0) / bar)));
    s.sections = plan_sections(s.bars);

    Writer w(s, dice);
    const Mode& mode = modes[dice.below(static_cast<int>(std::size(modes)))];
    w.mode = &mode;
    s.mode = mode.name;
    s.key = dice.below(12);
    w.tonic = 48 + s.key - (s.key > 6 ? 12 : 0);
    w.progression = progressions[dice.below(static_cast<int>(std::size(progressions)))];
    s.progression.assign(w.progression.begin(), w.progression.end());
    w.groove = &grooves[dice.below(static_cast<int>(std::size(grooves)))];
    w.motif_rhythm = rhythms[dice.below(static_cast<int>(std::size(rhythms)))];
    // The motif walks the scale from the chord's root in small steps, with a leap now and then.
    int step = dice.below(3) * 2;
    for (int& m : w.motif_steps) {
        m = step;
        const int move = dice.below(10) < 2 ? (dice.below(2) ? 4 : -3) : dice.below(5) - 2;
        step = std::clamp(step + move, -2, 9);
    }
    w.arp_shape = dice.below(4);
    w.sixteenth_arp = s.tempo < 150;
    if (dice.below(2)) std::swap(w.main_lead, w.drop_lead);
    if (dice.below(3) == 0) std::swap(w.main_bass, w.drop_bass);

    for (std::size_t i = 0; i < s.sections.size(); ++i)
        w.write_section(s.sections[i], looped, i + 1 == s.sections.size());
    std::stable_sort(s.notes.begin(), s.notes.end(), [](const Note& a, const Note& b) { return a.beat < b.beat; });
    even_loudness(s);
    return s;
}

bool is_composed(const SoundInfo& sound) {
    const std::string_view r = recipe_name(sound.recipe);
    return r == "R_LEVEL_TRACK" || r == "R_LOOPED_TRACK";
}

bool is_looped_track(const SoundInfo& sound) { return recipe_name(sound.recipe) == "R_LOOPED_TRACK"; }

music::Score compose_sound(const SoundInfo& sound) {
    return compose_track(sound.name, sound.tempo, sound.length_seconds, is_looped_track(sound));
}

}  // namespace ritmo
