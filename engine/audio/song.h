// engine/audio/song.h
// Plays a score (score.h) into stereo samples, a block at a time, so a long piece can be
// streamed while it is heard instead of made whole first. Each instrument is a voice of
// its own: drums with their own envelopes, filtered saw and square leads and pads,
// FM bells and basses. The pads are ducked under the kick; a tempo-synced delay and a
// short reverb take a send from each voice; a limiter holds the master below full scale.
//
// Everything is computed with our own sine and exponential and a noise generator of our
// own, in the order of the score, so a piece gives the same samples on every run and
// every machine, and in whatever blocks it is asked for. A looped piece goes on from its
// start when its end comes, with the voices still ringing carried across the bar line,
// so the loop has no seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/score.h"

namespace ritmo::music {

class SongRenderer {
public:
    // With `loop` the piece goes on from its start when its end comes; without, it ends.
    SongRenderer(std::shared_ptr<const Score> score, int sample_rate, bool loop);
    ~SongRenderer();
    SongRenderer(const SongRenderer&) = delete;
    SongRenderer& operator=(const SongRenderer&) = delete;

    int sample_rate() const { return rate_; }
    std::int64_t length_frames() const { return length_; }   // one pass of the piece
    std::int64_t position() const { return position_; }      // frames made so far, every pass counted
    // A piece played once has nothing more to give.
    bool finished() const { return !loop_ && position_ >= length_; }

    // Writes up to `frames` stereo frames (left, right interleaved) and returns how many;
    // fewer only where a piece played once ends.
    std::size_t render(float* stereo, std::size_t frames);
    // Moves on by `frames` as render() would (the same state after), writing nothing.
    void skip(std::size_t frames);

private:
    struct Voice;
    struct Effects;
    void start_notes(std::int64_t from, std::size_t frames);
    // `retune`: the block begins on one of the fixed places where the filters are tuned.
    void render_block(float* stereo, std::size_t frames, bool retune);
    static double cutoff(const Voice& v);

    std::shared_ptr<const Score> score_;
    int rate_;
    bool loop_;
    std::int64_t length_;
    std::int64_t position_ = 0;
    std::vector<std::int64_t> note_frames_;   // each note's start in frames from the pass's start
    std::size_t next_note_ = 0;
    std::uint32_t notes_started_ = 0;
    std::vector<Voice> voices_;
    std::unique_ptr<Effects> fx_;
    std::vector<float> scratch_;
};

// The whole piece, one pass: stereo frames interleaved, length_frames() of them. With
// `passes` 2 a looped piece is made twice over, its second pass begun from the first's end.
std::vector<float> render_song(const Score& score, int sample_rate, int passes = 1);

// The loudness of `beats` beats of the piece from beat `from`, made alone at `sample_rate`.
double excerpt_loudness_db(const Score& score, double from, double beats, int sample_rate);

// The factor of a change of level in decibels, by our own exponential.
double db_factor(double db);

// Loudness over a stretch of stereo samples: the mean square of both channels, in
// decibels below full scale (a full-scale sine reads -3).
double loudness_db(const std::vector<float>& stereo);

}  // namespace ritmo::music
