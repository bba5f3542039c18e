// ritmo_track NAME [--midi FILE.mid] [--wav FILE.wav]: writes one of the game's composed
// tracks as a standard MIDI file (its score) and as a WAV file (its sound, as the game
// plays it); ritmo_track --table prints every composed track's tempo, key, sections,
// length, render time and loudness. Exits 2 on bad arguments or an unknown track.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/song.h"
#include "engine/io/files.h"
#include "game/art/composer.h"
#include "game/state/assets.h"
#include "tools/track_files.h"

namespace {

using namespace ritmo;

// Composes tracks from the game's sound table and reports or saves them. main reads the arguments
// and looks up either one track or, for the table, each composed one. Every track goes through
// make, which composes the score, renders the sound from it and times both, and the resulting Made
// feeds the printed row and the files alike. Nothing is composed twice, so the row describes the
// very sound that was written.
constexpr const char* usage =
    "usage: ritmo_track NAME [--midi FILE.mid] [--wav FILE.wav] [--rate HZ]\n"
    "       ritmo_track --table [--rate HZ]\n"
    "\n"
    "Composes the track NAME of the game's sound table (a level track or a looped level\n"
    "track, e.g. MQL_WILDFIRE) from its name, tempo and length, as the game does, and\n"
    "writes it. A beat stage's song (M_MIND_CONTROL to M_FROZEN_HEART) is composed on\n"
    "its stage's cues, read from data/stages/, a section from each cue frame on:\n"
    "\n"
    "  --midi FILE.mid   its score as a standard MIDI file (format 1, a track per\n"
    "                    instrument, the drums on channel 10)\n"
    "  --wav FILE.wav    its sound as a 16-bit stereo WAV file, one pass of the track\n"
    "                    (a looped track joins its end to its start)\n"
    "  --rate HZ         the sample rate of the sound (default 44100)\n"
    "\n"
    "With neither file it prints the track's line of the table. --table prints the\n"
    "line of every composed track: tempo, key and mode, bars, length in seconds, the\n"
    "time its score and sound took to make (on the clock, and of the processor's time),\n"
    "its loudness (dB below full scale over the whole track) and its sections (bars each).\n";

int bad(const std::string& what) {
    std::fprintf(stderr, "ritmo_track: %s\n%s", what.c_str(), usage);
    return 2;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The writer takes a string, and building it from the two iterators keeps zero bytes, which a
    // C string would end at.
    if (write_file_atomic(path, std::string(bytes.begin(), bytes.end()))) return true;
    std::fprintf(stderr, "ritmo_track: cannot write %s\n", path.c_str());
    return false;
}

struct Made {
    music::Score score;
    std::vector<float> stereo;
    double milliseconds;       // on the clock
    double cpu_milliseconds;   // of the processor's time, which a busy machine does not stretch
};

Made make(const SoundInfo& s, int rate) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    // The braces follow the order of the fields in Made, so a field added or moved there must be
    // matched here. The score is composed inside this line, after both clocks were read, so its
    // time is counted.
    Made m{compose_sound(s), {}, 0, 0};
    m.stereo = music::render_song(m.score, rate);
    // std::clock gives the processor time of the whole process in ticks of CLOCKS_PER_SEC, hence
    // the division. Both readings end before the row is printed, so measuring the loudness is not
    // part of them.
    m.cpu_milliseconds = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    m.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return m;
}

void print_head() {
    // The widths pair with those in print_row, where the unit is part of the column: %8s here
    // stands over %7.2f and its "s", and %9s over %7.0f and its "ms". Change both together.
    std::printf("%-22s %6s  %-18s %5s %8s %9s %9s %8s  %s\n", "track", "tempo", "key", "bars", "length", "render",
                "cpu", "loud", "sections (bars)");
}

void print_row(const Made& m) {
    const std::string key = std::string(music::key_name(m.score.key)) + " " + m.score.mode;
    std::printf("%-22s %6.1f  %-18s %5d %7.2fs %7.0fms %7.0fms %6.1fdB  %s%s\n", m.score.name.c_str(), m.score.tempo,
                key.c_str(), m.score.bars, m.score.length_seconds(), m.milliseconds, m.cpu_milliseconds,
                music::loudness_db(m.stereo),
                section_list(m.score).c_str(), m.score.looped ? " (looped)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    std::string name, midi, wav;
    bool table = false;
    int rate = 44100;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--midi" && i + 1 < argc) midi = argv[++i];
        else if (a == "--wav" && i + 1 < argc) wav = argv[++i];
        else if (a == "--table") table = true;
        else if (a == "--rate" && i + 1 < argc) {
            // std::stoi throws both for text that does not start with a number and for one too
            // large for an int; either way it ends as a bad argument.
            try {
                rate = std::stoi(argv[++i]);
            } catch (...) {
                return bad("bad rate");
            }
            if (rate < 8000 || rate > 192000) return bad("the rate must be 8000 to 192000");
        } else if (!a.empty() && a[0] != '-' && name.empty()) name = a;
        else return bad("unknown argument " + a);
    }
    const SoundRegistry& sounds = game_assets().sounds;
    if (table) {
        print_head();
        for (std::size_t id = 0; id < sounds.size(); ++id) {
            const SoundInfo& s = *sounds.get(static_cast<int>(id));
            // The Made is a temporary, so a track's samples are freed before the next one is
            // rendered and the table never holds more than one sound.
            if (is_composed(s)) print_row(make(s, rate));
        }
        return 0;
    }
    if (name.empty()) return bad("no track named");
    const int id = sounds.find(name);
    const SoundInfo* s = sounds.get(id);
    // The null test must come first, as is_composed reads the entry. A sound that exists but is
    // not composed gets the same message as an unknown name.
    if (!s || !is_composed(*s)) return bad("no composed track " + name + " in the sound table");
    const Made m = make(*s, rate);
    if (!midi.empty() && !write(midi, music::midi_file(m.score))) return 1;
    // The rate must be the one make rendered with, or the file would play at the wrong speed and
    // pitch. A failed MIDI file returns before this, so no WAV file is written then.
    if (!wav.empty() && !write(wav, wav_file(m.stereo, 2, rate))) return 1;
    print_head();
    // Reached with or without files asked for, so a run that wrote them prints the row as well.
    print_row(m);
    return 0;
}
