/*
 * Turns a score into the bytes of a standard MIDI file and answers small lookups about
 * instruments, keys and sections. Notes are dealt into one list per instrument as events at
 * absolute ticks; each list then becomes a track chunk, its events put in time order and written
 * with the gaps between them. A chunk's body is built before it is written out, because its length
 * comes first. Nothing is kept between calls.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ritmo::music {

namespace {

constexpr int ticks_per_beat = 480;
constexpr int drum_channel = 9;   // channel 10, counted from 1

struct MidiVoice {
    int channel;
    int program;   // General MIDI, from 0
};

// Each melodic instrument has its own channel, so one track's program change cannot alter
// another's sound. The drums share a channel and differ by pitch alone.
MidiVoice midi_voice(Instrument i) {
    switch (i) {
        case Instrument::bass: return {0, 38};          // synth bass 1
        case Instrument::fm_bass: return {1, 39};       // synth bass 2
        case Instrument::pad: return {2, 89};           // warm pad
        case Instrument::saw_lead: return {3, 81};      // sawtooth lead
        case Instrument::square_lead: return {4, 80};   // square lead
        case Instrument::bell: return {5, 14};          // tubular bells
        case Instrument::arp: return {6, 84};           // charang
        default: return {drum_channel, 0};
    }
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// A variable-length quantity: seven bits a byte, the high bit set on all but the last.
void put_vlq(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Five groups of seven bits are enough for 32 bits. The loop collects them lowest first and
    // they go out in reverse: 480 is collected as 0x60, 0x03 and written as 0x83, 0x60. Zero still
    // gives one byte.
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v && n < 5);
    while (n-- > 0) out.push_back(static_cast<std::uint8_t>(bytes[n] | (n ? 0x80 : 0)));
}

// A three-byte channel message at an absolute tick. Messages of other sizes, such as tempo, names
// and program changes, go in a track's head instead.
struct Event {
    std::uint32_t tick;
    int order;   // at one tick: note-offs before note-ons, so a repeated note sounds again
    std::array<std::uint8_t, 3> bytes;
};

// `head` must already carry its own delta times, all zero, because the count for `events` starts
// from tick 0 after it.
void put_track(std::vector<std::uint8_t>& out, std::vector<Event> events, std::vector<std::uint8_t> head) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<std::uint8_t> body = std::move(head);
    std::uint32_t now = 0;
    for (const Event& e : events) {
        // The sort keeps this unsigned difference from wrapping below zero.
        put_vlq(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});   // end of track
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Negative beats become tick 0; the rest round to the nearest tick, so a third of a beat is 160.
std::uint32_t ticks(double beats) {
    return static_cast<std::uint32_t>(std::llround(std::max(0.0, beats) * ticks_per_beat));
}

}  // namespace

std::string_view instrument_name(Instrument i) {
    static constexpr std::string_view names[] = {"kick", "snare",    "clap",     "closed hat",  "open hat",
                                                 "tom",  "bass",     "FM bass",  "pad",         "saw lead",
                                                 "square lead",      "bell",     "arpeggio"};
    const int n = static_cast<int>(i);
    return n >= 0 && n < instrument_count ? names[n] : std::string_view{};
}

// Relies on the enum listing the drums first, with the tom last among them.
bool is_drum(Instrument i) { return static_cast<int>(i) <= static_cast<int>(Instrument::tom); }

const Section* Score::section_at_bar(int bar) const {
    for (const Section& s : sections)
        if (bar >= s.first_bar && bar < s.first_bar + s.bars) return &s;
    return nullptr;
}

std::string_view key_name(int pitch_class) {
    static constexpr std::string_view names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The second modulo brings negative input into range: -1 becomes 11, "B".
    return names[((pitch_class % 12) + 12) % 12];
}

std::vector<std::uint8_t> midi_file(const Score& score) {
    std::vector<std::uint8_t> out;
    std::vector<std::vector<Event>> tracks(instrument_count);
    for (const Note& n : score.notes) {
        const int i = static_cast<int>(n.instrument);
        // Checked before the value is used as an index; `count` itself is dropped here too.
        if (i < 0 || i >= instrument_count) continue;
        const auto channel = static_cast<std::uint8_t>(midi_voice(n.instrument).channel);
        const auto pitch = static_cast<std::uint8_t>(std::clamp(n.pitch, 0, 127));
        // The floor is 1 because a note-on with velocity 0 means note-off in MIDI.
        const auto velocity = static_cast<std::uint8_t>(std::clamp(n.velocity, 1, 127));
        // Both ends are rounded from absolute beats, so rounding errors do not add up along the
        // piece. A note of no length still lasts one tick: at beat 1 it runs from 480 to 481.
        const std::uint32_t on = ticks(n.beat), off = std::max(on + 1, ticks(n.beat + n.beats));
        tracks[static_cast<std::size_t>(i)].push_back({on, 1, {static_cast<std::uint8_t>(0x90 | channel), pitch, velocity}});
        tracks[static_cast<std::size_t>(i)].push_back({off, 0, {static_cast<std::uint8_t>(0x80 | channel), pitch, 0}});
    }
    // Must match the number of tracks the last loop writes, which skips empty lists in the same
    // way.
    const auto used = static_cast<std::uint32_t>(
        std::count_if(tracks.begin(), tracks.end(), [](const std::vector<Event>& t) { return !t.empty(); }));

    out.insert(out.end(), {'M', 'T', 'h', 'd'});
    put_u32(out, 6);
    put_u16(out, 1);          // format 1: tracks played together
    put_u16(out, used + 1);   // the tempo track first
    put_u16(out, ticks_per_beat);

    // The tempo track: the tempo, the time signature, the piece's name and its end.
    std::vector<std::uint8_t> head;
    // Microseconds per quarter note in three bytes, high byte first: tempo 120 gives 500000,
    // written 07 A1 20.
    const auto micros = static_cast<std::uint32_t>(std::llround(60'000'000.0 / score.tempo));
    head.insert(head.end(), {0x00, 0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros >> 16),
                             static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros)});
    head.insert(head.end(), {0x00, 0xFF, 0x58, 0x04, static_cast<std::uint8_t>(score.beats_per_bar), 0x02, 24, 8});
    // The cut keeps the length below 128, so it fits in a single byte of a variable-length
    // quantity.
    const std::string name = score.name.substr(0, 120);
    head.insert(head.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(name.size())});
    head.insert(head.end(), name.begin(), name.end());
    std::vector<Event> end_marker;
    const std::uint32_t last = ticks(score.length_beats());
    // The end of the piece as the track's end: a silent controller at the last tick.
    end_marker.push_back({last, 0, {0xB0, 123, 0}});
    put_track(out, std::move(end_marker), std::move(head));

    for (int i = 0; i < instrument_count; ++i) {
        auto& events = tracks[static_cast<std::size_t>(i)];
        if (events.empty()) continue;
        const MidiVoice v = midi_voice(static_cast<Instrument>(i));
        std::vector<std::uint8_t> track_head;
        const std::string_view title = instrument_name(static_cast<Instrument>(i));
        track_head.insert(track_head.end(), {0x00, 0xFF, 0x03, static_cast<std::uint8_t>(title.size())});
        track_head.insert(track_head.end(), title.begin(), title.end());
        // The drum channel picks its sounds by key, so it gets no program change; the others get
        // theirs at tick 0, ahead of their first note.
        if (v.channel != drum_channel)
            track_head.insert(track_head.end(), {0x00, static_cast<std::uint8_t>(0xC0 | v.channel),
                                                 static_cast<std::uint8_t>(v.program)});
        put_track(out, std::move(events), std::move(track_head));
    }
    return out;
}

}  // namespace ritmo::music
