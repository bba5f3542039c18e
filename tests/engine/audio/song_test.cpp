// The song renderer and the score's MIDI file.
#include "engine/audio/song.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ritmo::music {
namespace {

constexpr int rate = 11025;

// Two bars at 120: a kick a beat, a bass line, a pad chord held over the end.
Score small_score(bool looped) {
    // Eight beats fill the two bars. The pad chord starts at beat 4 and lasts four, so it and the
    // bell both stop exactly on beat 8, where the piece ends. The five instruments used here are
    // the five tracks the MIDI test counts beside the tempo track.
    Score s;
    s.name = "TEST";
    s.tempo = 120;
    s.bars = 2;
    s.looped = looped;
    s.sections = {{"main", 0, 2}};
    for (int b = 0; b < 8; ++b) {
        s.notes.push_back({double(b), 0.25, 36, 110, Instrument::kick});
        s.notes.push_back({b + 0.5, 0.4, 40 + b % 3, 100, Instrument::bass});
        s.notes.push_back({b + 0.25, 0.25, 42, 80, Instrument::closed_hat});
    }
    for (int p : {60, 64, 67}) s.notes.push_back({4, 4, p, 90, Instrument::pad});
    s.notes.push_back({7, 1, 79, 100, Instrument::bell});
    return s;
}

TEST(Song, TheSamplesAreTheSameInWhateverBlocksTheyAreAskedFor) {
    const Score score = small_score(false);
    const std::vector<float> whole = render_song(score, rate);
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(4 * rate) * 2) << "two bars of 120 are four seconds";
    SongRenderer r(std::make_shared<const Score>(score), rate, false);
    std::vector<float> pieces;
    // A frame is two floats, left then right, so 777 frames need 1554. The 44100 frames of the
    // piece make 56 full blocks and leave 588, so the last call returns a smaller count. Copying 2
    // * n rather than the whole chunk keeps stale samples out of the comparison.
    std::vector<float> chunk(2 * 777);
    while (!r.finished()) {
        const std::size_t n = r.render(chunk.data(), 777);
        pieces.insert(pieces.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(2 * n));
    }
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(render_song(score, rate), whole) << "the same score twice";

    SongRenderer skipped(std::make_shared<const Score>(score), rate, false);
    // The skip counts frames while the vector counts samples: 11025 frames put the renderer at
    // sample 22050, two beats in, hence the offset of 2 * rate below.
    skipped.skip(rate);
    std::vector<float> rest(2 * 100);
    ASSERT_EQ(skipped.render(rest.data(), 100), 100u);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + 2 * rate)) << "a skip lands where playing would";
}

TEST(Song, EveryInstrumentSoundsInStereo) {
    for (int i = 0; i < instrument_count; ++i) {
        Score s;
        s.tempo = 120;
        s.bars = 1;
        s.notes.push_back({0, 1, is_drum(Instrument(i)) ? 45 : 57, 110, Instrument(i)});
        const std::vector<float> out = render_song(s, rate);
        double left = 0, right = 0;
        for (std::size_t f = 0; f + 1 < out.size(); f += 2) {
            left += std::fabs(out[f]);
            right += std::fabs(out[f + 1]);
        }
        // One bar at 120 is two seconds, or 44100 samples over both channels, so a sum of 10 asks
        // for a mean level of about 0.0002. Each channel is then checked alone, because a sound on
        // one side would pass the sum.
        EXPECT_GT(left + right, 10) << instrument_name(Instrument(i)) << " is silent";
        EXPECT_GT(left, 0) << instrument_name(Instrument(i));
        EXPECT_GT(right, 0) << instrument_name(Instrument(i));
    }
}

TEST(Song, TheMasterNeverPassesFullScale) {
    Score s;
    s.tempo = 140;
    s.bars = 2;
    // On each of the eight beats every instrument plays 36, 43, 50 and 57 together at velocity
    // 127, to push the mix hard against the limit.
    for (int b = 0; b < 8; ++b)
        for (int i = 0; i < instrument_count; ++i)
            for (int k = 0; k < 4; ++k) s.notes.push_back({double(b), 1, 36 + 7 * k, 127, Instrument(i)});
    float top = 0;
    for (float v : render_song(s, rate)) top = std::max(top, std::fabs(v));
    // Silence would satisfy the upper bound, so the peak must also be well above zero.
    EXPECT_GT(top, 0.5f);
    EXPECT_LE(top, 1.0f);
}

// A looped piece goes on from its start with what rang at its end still ringing: the
// samples either side of the bar line join as any two neighbours do.
TEST(Song, ALoopJoinsItsEndToItsStartWithoutAStep) {
    const Score score = small_score(true);
    const std::vector<float> two = render_song(score, rate, 2);
    const std::size_t end = static_cast<std::size_t>(4 * rate) * 2;   // the first sample of the second pass
    ASSERT_EQ(two.size(), 2 * end);
    double largest = 0;
    // Samples two apart are the same channel in neighbouring frames. The largest such step inside
    // the first pass is the yardstick for the step across the join at index 88200.
    for (std::size_t i = 2; i < end; ++i) largest = std::max(largest, double(std::fabs(two[i] - two[i - 2])));
    for (std::size_t c = 0; c < 2; ++c) {
        EXPECT_LE(std::fabs(two[end + c] - two[end - 2 + c]), largest) << "channel " << c;
        // A piece that had faded out would join smoothly too, so both channels must still sound in
        // the last frame.
        EXPECT_NE(two[end - 2 + c], 0.0f) << "the pad still sounds at the end";
    }
}

TEST(Score, TheMidiFileHasATempoTrackAndOneTrackAnInstrument) {
    const std::vector<std::uint8_t> f = midi_file(small_score(false));
    // The header chunk takes 14 bytes and a track's own header 8 more, so the fixed offsets below
    // are in range. Header numbers are big-endian pairs of bytes.
    ASSERT_GT(f.size(), 22u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "MThd");
    EXPECT_EQ(f[9], 1) << "format 1";
    EXPECT_EQ((f[10] << 8) | f[11], 1 + 5) << "tempo, kick, hat, bass, pad, bell";
    EXPECT_EQ((f[12] << 8) | f[13], 480);
    int tracks = 0;
    for (std::size_t i = 0; i + 3 < f.size(); ++i)
        if (f[i] == 'M' && f[i + 1] == 'T' && f[i + 2] == 'r' && f[i + 3] == 'k') ++tracks;
    EXPECT_EQ(tracks, 6);
    // 500000 microseconds a beat is 120 a minute.
    const std::uint8_t tempo[] = {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    EXPECT_NE(std::search(f.begin(), f.end(), std::begin(tempo), std::end(tempo)), f.end());
}

}  // namespace
}  // namespace ritmo::music
