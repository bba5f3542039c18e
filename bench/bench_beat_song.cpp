// The making of the longest beat stage song, as the window makes a stage song while the
// stage plays: its score composed from the song's name, tempo and length, then the whole
// song rendered in blocks of 1024 stereo frames at 44100 frames a second, the block the
// sound helper makes at each turn. The figures are the two times and how many
// times faster than it plays the song is made (the helper must stay ahead of the device),
// with the longest single block.
//
//   bench_beat_song [--reps N]
//
// Every repetition makes the same song; each figure is its best over the repetitions.
// The last line is a RESULT line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/song.h"
#include "game/art/composer.h"
#include "game/beatgame/controller.h"
#include "game/state/assets.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int sample_rate = 44100;
constexpr std::size_t block_frames = 1024;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Made {
    double compose_ms = 0, render_ms = 0, longest_block_ms = 0;
    std::int64_t frames = 0;
};

Made make_once(const SoundInfo& song) {
    Made m;
    auto t0 = Clock::now();
    auto score = std::make_shared<const music::Score>(compose_sound(song));
    m.compose_ms = ms_since(t0);
    t0 = Clock::now();
    music::SongRenderer renderer(score, sample_rate, false);
    std::vector<float> block(2 * block_frames);
    while (!renderer.finished()) {
        const auto b0 = Clock::now();
        const std::size_t made = renderer.render(block.data(), block_frames);
        m.longest_block_ms = std::max(m.longest_block_ms, ms_since(b0));
        m.frames += static_cast<std::int64_t>(made);
        if (made == 0) break;
    }
    m.render_ms = ms_since(t0);
    return m;
}

}  // namespace
}  // namespace ritmo

int main(int argc, char** argv) {
    using namespace ritmo;
    int reps = 3;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    const SoundRegistry& sounds = game_assets().sounds;
    const SoundInfo* longest = nullptr;
    int longest_stage = 0;
    for (int stage = 1; stage <= 12; ++stage) {
        const SoundInfo* s = sounds.get(beat_stage_song(stage));
        if (s && (!longest || s->length_seconds > longest->length_seconds)) {
            longest = s;
            longest_stage = stage;
        }
    }
    if (!longest) {
        std::fprintf(stderr, "bench_beat_song: no stage song in the sound table\n");
        return 1;
    }
    Made best;
    for (int r = 0; r < reps; ++r) {
        const Made m = make_once(*longest);
        if (r == 0) best = m;
        best.compose_ms = std::min(best.compose_ms, m.compose_ms);
        best.render_ms = std::min(best.render_ms, m.render_ms);
        best.longest_block_ms = std::min(best.longest_block_ms, m.longest_block_ms);
    }
    const double seconds = static_cast<double>(best.frames) / sample_rate;
    const double faster = seconds * 1000 / (best.compose_ms + best.render_ms);
    std::printf("stage %d's song %s, %.3f s at %d Hz, best of %d: composed in %.1f ms, rendered in %.1f ms "
                "(%.1f times faster than it plays); longest block of %zu frames %.3f ms (it plays %.1f ms)\n",
                longest_stage, std::string(longest->name).c_str(), seconds, sample_rate, reps, best.compose_ms,
                best.render_ms, faster, block_frames, best.longest_block_ms, 1000.0 * block_frames / sample_rate);
    std::printf("RESULT bench=beat_song stage=%d seconds=%.3f compose_ms=%.3f render_ms=%.3f faster_than_play=%.2f "
                "longest_block_ms=%.4f\n",
                longest_stage, seconds, best.compose_ms, best.render_ms, faster, best.longest_block_ms);
    return 0;
}
