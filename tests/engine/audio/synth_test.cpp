/*
 * Renders short sounds into buffers at 8000 samples a second and checks where they are loud and
 * where they are exactly silent. Each test makes its own buffers, lets the add functions mix into
 * them, and measures time windows with energy(), so a case reads in seconds rather than sample
 * indices. Comparisons with zero are exact because untouched samples keep their initial zero. The
 * envelope, pitch, seed and conversion checks compare values directly.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ritmo::synth {
namespace {

constexpr int rate = 8000;

// Sums absolute values, not squares, over the half-open window from `from` to `to`. The part of a
// window past the buffer's end adds nothing.
double energy(const Buffer& b, double from, double to) {
    double e = 0;
    for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate) && i < b.size(); ++i)
        e += std::fabs(b.samples()[i]);
    return e;
}

TEST(Synth, EnvelopeRisesHoldsAndFallsFromWhereTheNoteEnded) {
    const Envelope env{0.1, 0.1, 0.5, 0.2};
    struct Case { double t, length, level; };
    // With length 1, the level at 1.1 is halfway through the 0.2 release from 0.5, so 0.25. A note
    // of length 0.05 ends while still rising at 0.5, and its release starts from there, not from
    // the peak: 0.1 later it is 0.25.
    for (auto [t, length, level] : {Case{-1, 1, 0}, {0.05, 1, 0.5}, {0.1, 1, 1}, {0.15, 1, 0.75}, {0.5, 1, 0.5},
                                    {1.1, 1, 0.25}, {1.2, 1, 0}, {0.05, 0.05, 0.5}, {0.15, 0.05, 0.25}}) {
        EXPECT_NEAR(env.at(t, length), level, 1e-9) << "t " << t << " length " << length;
    }
}

TEST(Synth, NotesPastTheEndWrapOnlyInALoopingBuffer) {
    Tone t;
    // The tone runs from 0.9 to 1.2 in a one-second buffer, so 0.2 s of it lies past the end.
    t.start = 0.9;
    t.length = 0.3;
    t.frequency = 440;
    for (bool wrap : {false, true}) {
        Buffer b(rate, 1.0, wrap);
        add_tone(b, t);
        EXPECT_EQ(b.size(), static_cast<std::size_t>(rate));
        EXPECT_GT(energy(b, 0.9, 1.0), 1);
        if (wrap) EXPECT_GT(energy(b, 0.0, 0.2), 1) << "the tail comes round to the start";
        else EXPECT_EQ(energy(b, 0.0, 0.2), 0);
    }
}

TEST(Synth, DrumsHitOnTheirSixteenthsAtTheTempo) {
    // 120 beats a minute: a sixteenth is 0.125 s; kicks on each beat, 0.5 s apart.
    Buffer b(rate, 2.0);
    add_drums(b, 120, DrumPattern{"x...", "", "", ""}, 0.5, 1);
    for (double beat : {0.0, 0.5, 1.0, 1.5}) {
        EXPECT_GT(energy(b, beat, beat + 0.05), 5) << "a kick at " << beat;
        EXPECT_EQ(energy(b, beat + 0.25, beat + 0.5), 0) << "silence after the kick at " << beat;
    }
}

TEST(Synth, NoteLinesHoldAndRest) {
    Buffer b(rate, 2.0);
    NoteLine line;
    // At 60 a step lasts one second, so the note and its hold cover the whole buffer and the rests
    // fall beyond it. The last check expects the note to have died away shortly before its second
    // step is over.
    line.notes = {69, -2, -1, -1};   // A held two quarters, then rests; one step a beat
    line.steps_per_beat = 1;
    line.envelope = Envelope{0.001, 0.01, 1, 0.01};
    add_notes(b, 60, line);
    EXPECT_GT(energy(b, 1.2, 1.6), 50) << "still sounding in its held second beat";
    EXPECT_EQ(energy(b, 1.95, 2.0), 0);
}

TEST(Synth, SameSeedSameNoise) {
    Buffer a(rate, 0.2), b(rate, 0.2), c(rate, 0.2);
    add_noise(a, Noise{0, 0.1, 0.3, 1, {}, 42});
    add_noise(b, Noise{0, 0.1, 0.3, 1, {}, 42});
    add_noise(c, Noise{0, 0.1, 0.3, 1, {}, 43});
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
}

TEST(Synth, LimitTilePitchAndConversion) {
    Buffer b(rate, 0.01);
    b.samples().assign(b.size(), 2.0f);
    limit(b, 0.5);
    EXPECT_FLOAT_EQ(b.samples()[0], 0.5f);

    // 8 samples tiled into 20 give two and a half copies. Index 11 is the fourth sample of the
    // second copy, hence 3.
    Buffer phrase(rate, 0.001), into(rate, 0.0025);
    for (std::size_t i = 0; i < phrase.size(); ++i) phrase.samples()[i] = static_cast<float>(i);
    tile(phrase, into);
    EXPECT_EQ(into.samples()[phrase.size() + 3], 3.0f);

    EXPECT_DOUBLE_EQ(note_frequency(69), 440);
    EXPECT_NEAR(note_frequency(81), 880, 1e-9);
    // Input is clamped to -1..1 and scaled by 32767, so -2 gives -32767 rather than -32768, and
    // 0.5 gives 16383.5, rounded to 16384.
    EXPECT_EQ(to_int16({-2.0f, 0.0f, 0.5f, 1.0f}), (std::vector<std::int16_t>{-32767, 0, 16384, 32767}));
    EXPECT_EQ(text_seed("a"), 0xE40C292Cu) << "FNV-1a, the same on every machine";
}

TEST(Synth, NonsenseSizesMakeNoSound) {
    Buffer b(rate, std::nan(""));
    EXPECT_EQ(b.size(), 0u);
    add_tone(b, Tone{});
    Buffer c(rate, -3);
    EXPECT_EQ(c.size(), 0u);
    Buffer d(rate, 0.1);
    add_drums(d, 0, DrumPattern{"x", "", "", ""}, 1, 1);
    add_notes(d, 120, NoteLine{});
    EXPECT_EQ(energy(d, 0, 0.1), 0);
}

}  // namespace
}  // namespace ritmo::synth
