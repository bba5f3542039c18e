/*
 * Turns a sound's table entry into mono samples. A composed sound goes through the song renderer
 * and is folded from stereo; any other gets a style, looked for first in the words of its recipe's
 * name, then in its own name, then in its length. The function for that style adds tones and noise
 * to one Buffer, which is limited once at the end. Every random choice comes from a single Dice
 * seeded by the sound's name and recipe, so the order of the draws is part of the result: adding,
 * removing or moving one changes how existing sounds come out.
 */
#include "game/art/recipes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/audio/song.h"
#include "engine/audio/synth.h"
#include "game/art/composer.h"

namespace ritmo {

namespace {

using namespace synth;

// Expanded from the same list as SoundRecipe, so a recipe's number is also its index here.
constexpr std::string_view recipe_names[] = {
#define RECIPE(name) #name,
#include "game/art/recipes.def"
#undef RECIPE
};

enum class Style { click, music, menu_music, jump, crash, chime, fanfare, whoosh, blip };

// A word of the name (a run of letters and digits) starts with `word`, in any case:
// "R_DEATH_CRASH" has DEATH, "MQL_STARDUST" has STAR.
bool contains(std::string_view name, std::string_view word) {
    // Holds the current word in upper case, so `word` must be given in upper case too. Only the
    // start of a word counts: "UNLOCK" does not contain "LOCK", while "START" does contain "STAR".
    std::string w;
    auto check = [&] { return !w.empty() && std::string_view(w).substr(0, word.size()) == word; };
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            w.push_back(static_cast<char>(std::toupper(c)));
            continue;
        }
        if (check()) return true;
        w.clear();
    }
    // The last word has no separator after it, so it is tested here.
    return check();
}

// The look-up order matters: "MENU" music is told apart from a menu click by length.
Style style_from_words(std::string_view name, double length, bool& found) {
    struct Rule {
        std::string_view word;
        Style style;
    };
    // The first rule that matches wins, wherever its word stands in the name. "MENU_SELECT" is a
    // click because SELECT comes before MENU in the table, and "LEVEL_COMPLETE" is a fanfare
    // because COMPLETE comes before LEVEL. Moving a row can change the style of existing sounds.
    static constexpr Rule rules[] = {
        {"CLICK", Style::click},    {"TICK", Style::click},       {"SELECT", Style::click},
        {"BUTTON", Style::click},   {"BLIP", Style::blip},        {"BEEP", Style::blip},
        {"JUMP", Style::jump},      {"FLAP", Style::jump},        {"BOUNCE", Style::jump},
        {"DEATH", Style::crash},    {"DIE", Style::crash},        {"CRASH", Style::crash},
        {"EXPLO", Style::crash},    {"FAIL", Style::crash},       {"HIT", Style::crash},
        {"COIN", Style::chime},     {"STAR", Style::chime},       {"PICK", Style::chime},
        {"CHIME", Style::chime},    {"BELL", Style::chime},       {"UNLOCK", Style::chime},
        {"WIN", Style::fanfare},    {"VICTORY", Style::fanfare},  {"COMPLETE", Style::fanfare},
        {"FANFARE", Style::fanfare}, {"CLEAR", Style::fanfare},   {"SUCCESS", Style::fanfare},
        {"PORTAL", Style::whoosh},  {"WHOOSH", Style::whoosh},    {"SWITCH", Style::whoosh},
        {"TELEPORT", Style::whoosh}, {"MENU", Style::menu_music}, {"BEAT", Style::music},
        {"TRACK", Style::music},    {"MUSIC", Style::music},      {"SONG", Style::music},
        {"LOOP", Style::music},     {"LEVEL", Style::music},      {"THEME", Style::music},
    };
    for (const Rule& r : rules) {
        if (!contains(name, r.word)) continue;
        found = true;
        const bool is_music = r.style == Style::music || r.style == Style::menu_music;
        // Music words on a short sound (a one-beat "MENU" tick) make an effect instead.
        if (is_music && length < 1.5) return Style::click;
        return r.style;
    }
    // `found` is left as it was, which tells the caller that this blip is a filler and not a
    // match.
    return Style::blip;
}

// The recipe's name outranks the sound's: a recipe with JUMP in it jumps even if the sound is
// called a song. A recipe number out of range has an empty name, matches nothing and falls through
// to the sound's name.
Style style_of(const SoundInfo& s) {
    bool found = false;
    Style st = style_from_words(recipe_name(s.recipe), s.length_seconds, found);
    if (found) return st;
    st = style_from_words(s.name, s.length_seconds, found);
    if (found) return st;
    return s.length_seconds >= 2 ? Style::music : Style::blip;
}

// ---- effects ----

void click(Buffer& b, Dice& d) {
    Tone t;
    // At most half the sound, so a click of 0.04 s has a tone of 0.02 s and room to fade.
    t.length = std::min(0.03, b.seconds() * 0.5);
    t.frequency = 1400 + d.below(600);
    t.end_frequency = t.frequency * 0.7;
    t.gain = 0.35;
    t.wave = Wave::triangle;
    t.envelope = Envelope{0.001, 0.02, 0.2, 0.02};
    add_tone(b, t);
}

void blip(Buffer& b, Dice& d) {
    static constexpr std::array<int, 5> steps{0, 3, 5, 7, 12};
    const int base = 72 + d.below(12);
    const int notes = 1 + d.below(3);
    // Dividing by one more than the note count leaves a note's worth of time at the end. Three
    // notes in 0.2 s last 0.05 s each and stop at 0.15 s.
    const double each = std::min(0.08, b.seconds() / (notes + 1));
    for (int i = 0; i < notes; ++i) {
        Tone t;
        t.start = i * each;
        t.length = each;
        t.frequency = note_frequency(base + steps[static_cast<std::size_t>(d.below(5))]);
        t.gain = 0.25;
        t.wave = d.below(2) ? Wave::square : Wave::pulse25;
        t.envelope = Envelope{0.002, 0.03, 0.5, 0.03};
        add_tone(b, t);
    }
}

void jump(Buffer& b, Dice& d) {
    Tone t;
    t.length = std::min(0.16, b.seconds() * 0.8);
    t.frequency = 300 + d.below(100);
    // The upward sweep is what makes it a jump: 300 Hz ends at 780 Hz.
    t.end_frequency = t.frequency * 2.6;
    t.gain = 0.3;
    t.wave = Wave::square;
    t.envelope = Envelope{0.002, 0.08, 0.5, 0.04};
    add_tone(b, t);
}

void crash(Buffer& b, Dice& d) {
    // Holds back 0.1 s of the sound, with a floor that keeps the length positive for sounds of 0.1
    // s or less. The parts below are fractions of it: a 0.6 s crash has 0.5 s here, so 0.3 s of
    // noise over a 0.25 s falling saw.
    const double len = std::max(0.05, b.seconds() - 0.1);
    Noise n;
    n.length = len * 0.6;
    n.gain = 0.5;
    n.brightness = 0.35;
    n.envelope = Envelope{0.001, len * 0.3, 0.3, len * 0.4};
    n.seed = d.next();
    add_noise(b, n);
    Tone t;
    t.length = len * 0.5;
    t.frequency = 220;
    t.end_frequency = 40;
    t.gain = 0.4;
    t.wave = Wave::saw;
    t.envelope = Envelope{0.001, len * 0.2, 0.4, len * 0.3};
    add_tone(b, t);
}

void chime(Buffer& b, Dice& d) {
    const int base = 76 + d.below(5);
    const double each = std::min(0.07, b.seconds() / 4);
    for (int i = 0; i < 2; ++i) {
        Tone t;
        t.start = i * each;
        // Twice the spacing, so the first note still sounds when the second, a fifth higher, comes
        // in.
        t.length = each * 2;
        t.frequency = note_frequency(base + i * 7);
        t.gain = 0.25;
        t.wave = Wave::sine;
        // The second note ends at three times `each`, and the release takes what is left: in a 0.4
        // s chime the notes end at 0.21 s and 0.19 s remains.
        t.envelope = Envelope{0.001, 0.1, 0.3, std::max(0.02, b.seconds() - each * 3)};
        add_tone(b, t);
    }
}

void fanfare(Buffer& b, Dice& d) {
    const int root = 60 + d.below(7);
    static constexpr std::array<int, 4> up{0, 4, 7, 12};
    const double each = std::min(0.15, b.seconds() / 6);
    for (std::size_t i = 0; i < up.size(); ++i) {
        Tone t;
        t.start = static_cast<double>(i) * each;
        // The top note is held, stopping two note lengths before the end of the sound. In 1.5 s
        // the notes are 0.15 s each and the last runs from 0.45 s to 1.2 s; below 0.9 s it is no
        // longer than the others.
        t.length = i + 1 == up.size() ? std::max(each, b.seconds() - 5 * each) : each;
        t.frequency = note_frequency(root + up[i]);
        t.gain = 0.22;
        t.wave = Wave::pulse25;
        t.envelope = Envelope{0.005, 0.05, 0.7, 0.1};
        t.vibrato_depth = i + 1 == up.size() ? 0.006 : 0;
        add_tone(b, t);
    }
}

void whoosh(Buffer& b, Dice& d) {
    Noise n;
    n.length = b.seconds() * 0.7;
    n.gain = 0.35;
    n.brightness = 0.15;
    // All times are shares of the sound's length, so the swell keeps its shape at any duration.
    // The tone below reuses this envelope to rise and fall with the noise.
    n.envelope = Envelope{b.seconds() * 0.3, b.seconds() * 0.2, 0.5, b.seconds() * 0.25};
    n.seed = d.next();
    add_noise(b, n);
    Tone t;
    t.length = b.seconds() * 0.7;
    t.frequency = 200;
    t.end_frequency = 900;
    t.gain = 0.12;
    t.wave = Wave::sine;
    t.envelope = n.envelope;
    add_tone(b, t);
}

// ---- music ----

struct Groove {
    DrumPattern drums;
    // Sixteen steps at four to the beat, which is one bar.
    std::array<int, 16> bass_rhythm;   // 1 plays, 2 plays an octave up, 0 rests
};

const Groove& groove(int n) {
    static const std::array<Groove, 5> grooves{{
        {{"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", ""}, {1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 2, 0}},
        {{"x.....x...x.....", "....x.......x...", "xxxxxxxxxxxxxxxx", ""}, {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 2, 0}},
        {{"x..x..x...x..x..", "....X.......X..x", "..x...x...x...x.", "......x.......x."},
         {1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 2, 0, 1, 0}},
        {{"X.......x.x.....", "....x.......x...", "x.xxx.xxx.xxx.xx", ""}, {1, 0, 0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 2, 0, 1, 1}},
        {{"x...x...x...x.x.", "....x..x....x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x."},
         {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}},
    }};
    return grooves[static_cast<std::size_t>(n) % grooves.size()];
}

// Scale degrees in semitones, and chord progressions as degrees (0-based) per bar.
constexpr std::array<std::array<int, 7>, 4> scales{{
    {0, 2, 3, 5, 7, 8, 10},   // minor
    {0, 2, 3, 5, 7, 9, 10},   // dorian
    {0, 2, 4, 5, 7, 9, 11},   // major
    {0, 1, 3, 5, 7, 8, 10},   // phrygian
}};
// One chord for each of the four bars of a phrase; looping_music indexes a row by bar, so its bar
// count must not exceed the row's length.
constexpr std::array<std::array<int, 4>, 5> progressions{{
    {0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 0, 3, 4}, {0, 2, 3, 1},
}};

// Degrees past the seventh carry on into the next octave: in minor with root 40, degree 9 is one
// octave plus scale[2], so 40 + 3 + 12 = 55. The degree must not be negative, as the remainder
// would then index before the scale.
int degree_note(const std::array<int, 7>& scale, int root, int degree) {
    const int octave = degree / 7;
    return root + scale[static_cast<std::size_t>(degree % 7)] + 12 * octave;
}

// Writes one phrase of four bars and repeats it to fill `out`. At tempo 120 the phrase is 8 s, or
// the whole sound if that is shorter. Everything random is drawn before the bars are written, so
// they share one key, scale, groove and arpeggio.
void looping_music(Buffer& out, double tempo, Dice& d, bool soft) {
    const int bars = 4;
    const double beat = 60.0 / tempo;
    const double phrase_seconds = std::min(out.seconds(), bars * 4 * beat);
    Buffer phrase(out.sample_rate(), phrase_seconds, true);
    const auto& scale = scales[static_cast<std::size_t>(d.below(static_cast<int>(scales.size())))];
    const auto& prog = progressions[static_cast<std::size_t>(d.below(static_cast<int>(progressions.size())))];
    const Groove& g = groove(d.below(5));
    const int root = 38 + d.below(10);
    const Wave bass_wave = d.below(2) ? Wave::saw : Wave::square;
    const Wave lead_wave = d.below(2) ? Wave::triangle : Wave::pulse25;
    const std::uint32_t drum_seed = d.next();
    // Each piece picks its own arpeggio shape over the chord: up, down, or rocking.
    static constexpr std::array<std::array<int, 8>, 3> arps{{{0, 2, 4, 7, 4, 2, 0, 2}, {7, 4, 2, 0, 2, 4, 7, 9}, {0, 4, 2, 4, 0, 4, 2, 7}}};
    const auto& arp = arps[static_cast<std::size_t>(d.below(3))];

    for (int bar = 0; bar < bars; ++bar) {
        const double bar_start = bar * 4 * beat;
        // A short sound cuts the phrase: with 5 s at tempo 120 the third bar runs from 4 s to 5 s
        // and the fourth is left out.
        if (bar_start >= phrase_seconds) break;
        const double bar_end = std::min(phrase_seconds, bar_start + 4 * beat);
        const int chord = prog[static_cast<std::size_t>(bar)];

        NoteLine bass;
        bass.steps_per_beat = 4;
        bass.wave = bass_wave;
        bass.gain = soft ? 0.12 : 0.18;
        bass.envelope = Envelope{0.003, 0.08, 0.5, 0.03};
        bass.glide = soft ? 0 : 0.3;
        const int bass_note = degree_note(scale, root, chord);
        // -1 is a rest, and 12 semitones make the octave jump.
        for (int r : g.bass_rhythm) bass.notes.push_back(r == 0 ? -1 : bass_note + (r == 2 ? 12 : 0));
        add_notes(phrase, tempo, bass, bar_start, bar_end);

        NoteLine lead;
        lead.steps_per_beat = 2;
        lead.wave = lead_wave;
        lead.gain = soft ? 0.07 : 0.09;
        lead.envelope = Envelope{0.005, 0.1, 0.4, 0.08};
        // The shape is added to the chord as scale degrees, not semitones, so the lead stays in
        // the scale whatever the chord. Its eight notes at two to the beat fill the bar.
        for (int a : arp) lead.notes.push_back(degree_note(scale, root + 24, chord + a));
        // The last bar of the phrase rests on its last beat, so the loop breathes.
        if (bar == bars - 1) lead.notes[6] = lead.notes[7] = -1;
        add_notes(phrase, tempo, lead, bar_start, bar_end);

        if (soft) {
            // Every other degree from the chord's own gives a triad, held for the whole bar.
            for (int voice : {0, 2, 4}) {
                Tone pad;
                pad.start = bar_start;
                pad.length = bar_end - bar_start;
                pad.frequency = note_frequency(degree_note(scale, root + 12, chord + voice));
                pad.gain = 0.05;
                pad.wave = Wave::sine;
                pad.envelope = Envelope{0.3, 0.5, 0.8, 0.4};
                add_tone(phrase, pad);
            }
        }
    }
    // A copy, since the groove itself is shared by every track that picks it.
    DrumPattern drums = g.drums;
    if (soft) drums.snare.clear(), drums.open_hat.clear();
    add_drums(phrase, tempo, drums, soft ? 0.35 : 0.5, drum_seed, 0, phrase_seconds);
    tile(phrase, out);
}

}  // namespace

std::string_view recipe_name(int recipe) {
    // The empty name makes style_of go on to the sound's own name.
    if (recipe < 0 || recipe >= static_cast<int>(std::size(recipe_names))) return {};
    return recipe_names[recipe];
}

std::vector<float> synthesise_sound(const SoundInfo& sound, int sample_rate) {
    // Composed music is the song renderer's, here folded to one channel and cut to the
    // table's length (a whole number of bars, so within a sample of it).
    if (is_composed(sound) && std::isfinite(sound.length_seconds) && sound.length_seconds > 0) {
        const std::vector<float> stereo = ritmo::music::render_song(compose_sound(sound), sample_rate);
        // Starts as silence, so if the render comes out shorter than the table's length the rest
        // stays at zero.
        std::vector<float> mono(static_cast<std::size_t>(std::llround(std::min(sound.length_seconds, 600.0) * sample_rate)));
        for (std::size_t i = 0; i < mono.size() && 2 * i + 1 < stereo.size(); ++i)
            mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
        return mono;
    }
    // A length that is not finite becomes 0 before the clamp, which would let NaN through; a sound
    // with no samples then returns empty below.
    const double length = std::isfinite(sound.length_seconds) ? std::clamp(sound.length_seconds, 0.0, 600.0) : 0.0;
    const Style style = style_of(sound);
    const bool is_music = style == Style::music || style == Style::menu_music;
    Buffer b(sample_rate, length, is_music);
    if (b.size() == 0) return {};
    // Mixing in the recipe gives sounds of one name different draws under different recipes. The
    // product wraps as unsigned arithmetic. Length and tempo are not part of the seed.
    Dice d(text_seed(sound.name) ^ (static_cast<std::uint32_t>(sound.recipe) * 2654435761u));
    // Keeps the tempo above zero, since looping_music divides by it.
    const double tempo = std::isfinite(sound.tempo) ? std::clamp(sound.tempo, 40.0, 260.0) : 120.0;
    switch (style) {
        case Style::click: click(b, d); break;
        case Style::blip: blip(b, d); break;
        case Style::jump: jump(b, d); break;
        case Style::crash: crash(b, d); break;
        case Style::chime: chime(b, d); break;
        case Style::fanfare: fanfare(b, d); break;
        case Style::whoosh: whoosh(b, d); break;
        case Style::music: looping_music(b, tempo, d, false); break;
        case Style::menu_music: looping_music(b, tempo, d, true); break;
    }
    // Runs after the style has added all its layers, because their sum sets the peak level.
    limit(b);
    return std::move(b.samples());
}

}  // namespace ritmo
