#include "game/art/composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "game/art/recipes.h"
#include "game/art/stage_songs.h"
#include "game/beatgame/cues.h"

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
        out.push_back(Section{name, at, n, at * 4.0});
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

    // A stage song's section writes its bars from its cue (`shift` beats into the piece)
    // and stops at the next cue (`limit`): a note there is left out, one across it cut.
    double shift = 0;
    double limit = std::numeric_limits<double>::infinity();

    void note(double beat, double beats, int p, int velocity, Instrument i) {
        beat += shift;
        if (beat >= limit - 1e-9) return;
        score_.notes.push_back(Note{beat, std::min(beats, limit - beat), p, std::clamp(velocity, 1, 127), i});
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

    void bass(int bar, int velocity, Instrument i) { bass_line(bar, groove->bass, velocity, i); }

    void bass_line(int bar, const char* line, int velocity, Instrument i) {
        const int root = pitch(chord_at(bar), -1);
        for (int k = 0; k < 16; ++k) {
            const char c = line[k];
            if (c == '.') continue;
            const int p = c == '2' ? root + 12 : c == '5' ? pitch(chord_at(bar) + 4, -1) : root;
            // A note lasts until the next one of the line.
            int len = 1;
            while (k + len < 16 && line[k + len] == '.') ++len;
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

    void fill(int bar) { fill_at(bar_beat(bar) + 3); }   // toms down the last beat of a build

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

    // A stage song's sections.
    const char* cube_line = nullptr;   // the bass line of the cube stretches, another groove's
    int first_arp_shape = 0;

    // Denser at each speed class: at 0 a kick on the half notes under soft eighths of
    // hat; at 1 the groove's kick and snare, its hats and every eighth; at 2 open hats and
    // claps over them; from 3 a kick on every beat, a hat on every sixteenth and a snare
    // run into the next bar besides.
    void class_drums(int bar, int speed_class, int velocity) {
        const double b = bar_beat(bar);
        if (speed_class <= 0) {
            for (int k = 0; k < 16; k += 2) {
                if (k % 8 == 0) drum(b + k * 0.25, 36, velocity - 10, Instrument::kick);
                drum(b + k * 0.25, 42, velocity - 45, Instrument::closed_hat);
            }
            return;
        }
        drums(bar, velocity, true, true, true, speed_class >= 2, speed_class >= 2);
        for (int k = 0; k < 16; ++k) {
            const double t = b + k * 0.25;
            const bool hat = groove->hat[k] != '.';
            if (!hat && (k % 2 == 0 || speed_class >= 3)) drum(t, 42, velocity - 45, Instrument::closed_hat);
            if (speed_class < 3) continue;
            if (k % 4 == 0 && groove->kick[k] == '.') drum(t, 36, velocity - 6, Instrument::kick);
            if (k >= 13 && groove->snare[k] == '.') drum(t, 38, velocity - 40 + 8 * (k - 13), Instrument::snare);
        }
    }

    // `s` starts on its cue and lasts `beats` (its last bar cut short where the next cue
    // comes first); `index` is its place in the song, which turns the motif's guises.
    void write_cue_section(const Section& s, const SongCue& cue, double beats, int index) {
        const int c = std::clamp(cue.speed_class, 0, 4);
        // Two stretches of one class in a row still sound apart: every other section hands
        // the lead to the other voice (and, in a quiet one, the tune from the bells to it)
        // and runs an arpeggio of sixteenths under it; each takes the next arpeggio shape.
        const bool other = index % 2 == 1;
        const Instrument lead = other ? drop_lead : main_lead;
        arp_shape = (first_arp_shape + index) % 4;
        for (int k = 0; k < s.bars; ++k) {
            const int bar = s.first_bar + k;
            const double b = bar_beat(bar);
            switch (cue.mood) {
                case CueMood::run:
                case CueMood::cube: {
                    const bool cube = cue.mood == CueMood::cube;
                    pad(bar, c == 0 ? 70 : 60);
                    class_drums(bar, c, 100 + 5 * c);
                    if (k == 0) drum(b, 46, 96, Instrument::open_hat);   // the cue's downbeat, marked
                    if (cube) bass_line(bar, cube_line, 112, drop_bass);
                    else if (c == 0) note(b, 3.8, pitch(chord_at(bar), -1), 92, main_bass);
                    else bass(bar, 105, main_bass);
                    // A long quiet stretch takes the lead up every other eight bars.
                    if (c >= 1 || other || (k / 8) % 2 == 1)
                        melody(bar, k + index, c >= 3 ? 3 : 2, c == 0 ? 88 : 100, cube ? drop_lead : lead, false);
                    else if (k % 2)
                        melody(bar, k + index, 3, 80, Instrument::bell, true);
                    if (other || c == 0 || (c >= 2 && k % 2))
                        arp(bar, other ? 66 : c == 0 ? 62 : 55, (other || c >= 2) && sixteenth_arp);
                    break;
                }
                case CueMood::drop:
                    // The hazards are cleared: one low hit on the cue, then a chord held in the dark.
                    if (k == 0) {
                        drum(b, 36, 127, Instrument::kick);
                        drum(b, 41, 112, Instrument::tom);
                        note(b, 3, pitch(chord_at(bar), 3), 72, Instrument::bell);
                    }
                    pad(bar, k == 0 ? 62 : 50);
                    break;
                case CueMood::rise:
                    pad(bar, 70 + 40 * k / std::max(1, s.bars));
                    arp(bar, 60 + 40 * k / std::max(1, s.bars), true);
                    build_roll(bar, s.bars, k);
                    break;
                case CueMood::end:
                    if (k == 0) {
                        for (int voice : {0, 2, 4}) note(b, 6, pitch(chord_at(bar) + voice, 1), 88, Instrument::pad);
                        note(b, 4, pitch(chord_at(bar), 3), 76, Instrument::bell);
                        note(b, 6, pitch(chord_at(bar), -1), 96, main_bass);
                        drum(b, 36, 118, Instrument::kick);
                    }
                    break;
            }
        }
        // The rise's toms fall in the last whole beat before the next cue.
        if (cue.mood == CueMood::rise && beats >= 1) fill_at(bar_beat(s.first_bar) + std::floor(beats) - 1);
    }

    void fill_at(double beat) {
        static constexpr int keys[] = {50, 48, 45, 41};
        for (int k = 0; k < 4; ++k) drum(beat + k * 0.25, keys[k], 105, Instrument::tom);
    }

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
void even_loudness(Score& s, const Section* loudest) {
    constexpr double target_db = -12.5;
    if (!loudest) return;
    const double measured = music::excerpt_loudness_db(
        s, loudest->first_beat, std::min(2, loudest->bars) * static_cast<double>(s.beats_per_bar), 11025);
    // In hundredths of a decibel, so the last bits of the library's logarithm, which
    // differ between machines, do not reach the samples.
    const double change = std::round(std::clamp(target_db - measured, -9.0, 9.0) * 100) / 100;
    s.gain = music::db_factor(change);
}

const Section* first_section(const Score& s, std::string_view name) {
    for (const Section& sec : s.sections)
        if (sec.name == name) return &sec;
    return nullptr;
}

void choose_style(Writer& w, Score& s, Dice& dice);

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
    choose_style(w, s, dice);
    for (std::size_t i = 0; i < s.sections.size(); ++i)
        w.write_section(s.sections[i], looped, i + 1 == s.sections.size());
    std::stable_sort(s.notes.begin(), s.notes.end(), [](const Note& a, const Note& b) { return a.beat < b.beat; });
    even_loudness(s, first_section(s, "drop"));
    return s;
}

namespace {

// The piece's own key and mode, chords, groove, motif and voices, drawn from its name.
void choose_style(Writer& w, Score& s, Dice& dice) {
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
}

}  // namespace

namespace {

std::string_view mood_name(CueMood m) {
    switch (m) {
        case CueMood::run: return "run";
        case CueMood::cube: return "cube";
        case CueMood::drop: return "drop";
        case CueMood::rise: return "rise";
        case CueMood::end: return "end";
    }
    return "run";
}

// The loudness is set on the song's longest stretch of play, two bars of it.
const Section* longest_play(const Score& s) {
    const Section* best = nullptr;
    for (const Section& sec : s.sections)
        if ((sec.name == "run" || sec.name == "cube") && (!best || sec.bars > best->bars)) best = &sec;
    return best;
}

}  // namespace

music::Score compose_stage_song(std::string_view name, double tempo, double seconds, const std::vector<SongCue>& cues) {
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 600.0) : 0.0;
    if (cues.empty() || !(cues.front().seconds < length)) return compose_track(name, tempo, seconds, false);
    Score s;
    s.name = std::string(name);
    s.tempo = std::clamp(std::isfinite(tempo) ? tempo : 120.0, 40.0, 300.0);
    Dice dice(synth::text_seed(name));
    Writer w(s, dice);
    choose_style(w, s, dice);
    const int grooves_count = static_cast<int>(std::size(grooves));
    const auto own = static_cast<int>(w.groove - grooves);
    w.cube_line = grooves[(own + 1 + dice.below(grooves_count - 1)) % grooves_count].bass;
    w.first_arp_shape = w.arp_shape;

    const double spb = s.seconds_per_beat();
    s.end_beat = length / spb;
    int bar = 0;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const double from = std::max(0.0, cues[i].seconds) / spb;
        const double to = i + 1 < cues.size() ? std::min(s.end_beat, cues[i + 1].seconds / spb) : s.end_beat;
        if (!(to > from)) continue;   // a cue on the same frame as the next, or past the song's end
        const double beats = to - from;
        const int bars = std::max(1, static_cast<int>(std::ceil(beats / s.beats_per_bar - 1e-3)));
        const Section sec{std::string(mood_name(cues[i].mood)), bar, bars, from};
        w.shift = from - bar * 4.0;
        w.limit = to;
        w.write_cue_section(sec, cues[i], beats, static_cast<int>(s.sections.size()));
        s.sections.push_back(sec);
        bar += bars;
    }
    s.bars = bar;
    std::stable_sort(s.notes.begin(), s.notes.end(), [](const Note& a, const Note& b) { return a.beat < b.beat; });
    even_loudness(s, longest_play(s));
    return s;
}

bool is_composed(const SoundInfo& sound) {
    const std::string_view r = recipe_name(sound.recipe);
    return r == "R_LEVEL_TRACK" || r == "R_LOOPED_TRACK";
}

bool is_looped_track(const SoundInfo& sound) { return recipe_name(sound.recipe) == "R_LOOPED_TRACK"; }

music::Score compose_sound(const SoundInfo& sound) {
    if (const int stage = stage_of_song(sound.name)) {
        const std::vector<SongCue> cues = song_cues(beat::stage_script(stage));
        if (!cues.empty()) return compose_stage_song(sound.name, sound.tempo, sound.length_seconds, cues);
    }
    return compose_track(sound.name, sound.tempo, sound.length_seconds, is_looped_track(sound));
}

}  // namespace ritmo
