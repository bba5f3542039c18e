// engine/audio/score.h
// A piece of music as data before it is sound: its tempo, key and chords, its sections
// of whole bars, and every note with its start, length, pitch, velocity and instrument.
// The song renderer (song.h) plays a score; midi_file() writes it for any sequencer; the
// level generator can read its sections, bars and beats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo::music {

// The voices of the song renderer. The drums are one voice each; a drum note's pitch is
// its key in the General MIDI drum map (36 kick, 38 snare, 39 clap, 42 closed hat, 46
// open hat, 41 to 50 the toms), so a MIDI file sounds the same kit.
enum class Instrument : int {
    kick, snare, clap, closed_hat, open_hat, tom,
    bass,          // a saw through a resonant low-pass that opens on each note
    fm_bass,       // two-operator FM, its brightness falling over the note
    pad,           // detuned saws under a slow low-pass, ducked under the kick
    saw_lead,      // filtered saw with vibrato
    square_lead,   // filtered square
    bell,          // FM bell, a long ring
    arp,           // a short plucked square
    count
};
inline constexpr int instrument_count = static_cast<int>(Instrument::count);
std::string_view instrument_name(Instrument i);
bool is_drum(Instrument i);

struct Note {
    double beat = 0;      // start, in beats from the piece's start (quarter notes)
    double beats = 1;     // length in beats
    int pitch = 60;       // MIDI note number
    int velocity = 100;   // 1 .. 127
    Instrument instrument = Instrument::pad;
};

struct Section {
    std::string name;   // "intro", "main", "build", "drop", "break", "outro"; a stage song's: see composer.h
    int first_bar = 0;
    int bars = 1;
    double first_beat = 0;   // where it starts, in beats from the piece's start
};

struct Score {
    std::string name;
    double tempo = 120;      // beats per minute
    int beats_per_bar = 4;
    int bars = 0;
    bool looped = false;     // its end joins its start on a bar line
    int key = 0;             // pitch class of the tonic, 0 C .. 11 B
    std::string mode;        // "minor", "dorian", ...
    std::vector<int> progression;   // the chords' scale degrees (0 the tonic), one a bar
    std::vector<Section> sections;  // in order, whole bars, adding up to `bars`
    std::vector<Note> notes;        // by start
    double gain = 1;                // the master's level before its limiter, evening the tracks' loudness
    // A piece that ends off its bar line says how long it lasts, in beats; 0 for one that
    // lasts its whole bars.
    double end_beat = 0;

    double seconds_per_beat() const { return 60.0 / tempo; }
    double bar_seconds() const { return beats_per_bar * seconds_per_beat(); }
    double length_beats() const { return end_beat > 0 ? end_beat : static_cast<double>(bars * beats_per_bar); }
    double length_seconds() const { return length_beats() * seconds_per_beat(); }
    // The section a bar stands in; nullptr past the end.
    const Section* section_at_bar(int bar) const;
};

// "C", "C#" .. "B".
std::string_view key_name(int pitch_class);

// A standard MIDI file (format 1, 480 ticks a beat): a tempo track, then one track per
// instrument used, on its own channel (the drums on channel 10), with its General MIDI
// program.
std::vector<std::uint8_t> midi_file(const Score& score);

}  // namespace ritmo::music
