/*
 * Drives the mixer by hand, without an audio device: events start, stop, pause or scale voices,
 * and each mix call reads the next frames, so the output can be compared sample by sample. Voices
 * that end by themselves are collected through a list that is emptied when taken, which is how the
 * engine's side learns of them. One test feeds the mixer from the engine's own audio object, and
 * the last two replace the fixed samples with a stream that is filled while it plays.
 */
#include "platform/sdl/mixer.h"

#include <gtest/gtest.h>

#include <memory>

namespace ritmo {
namespace {

Mixer::Samples samples(std::vector<float> v) { return std::make_shared<const std::vector<float>>(std::move(v)); }

// Builds a start event for one voice; the last field, 0 here, is the one in which gain events
// carry their level.
AudioEvent play(int voice, int priority = 0, bool loop = false) { return AudioEvent{AudioEvent::play, voice, 0, priority, loop, 0}; }

// Mixing moves the voices on, so successive calls return successive stretches of the sound and a
// call made only for its effect skips frames.
std::vector<float> mono(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    m.mix(out.data(), frames, 1);
    return out;
}

TEST(Mixer, PlaysASoundOnceAndSaysWhenItIsDone) {
    Mixer m;
    m.apply(play(7), samples({0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(mono(m, 2), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_TRUE(m.take_finished().empty());
    // One sample is left of the three, so the rest of the block is silence and the voice is
    // reported as finished by this same call.
    EXPECT_EQ(mono(m, 3), (std::vector<float>{0.3f, 0, 0}));
    EXPECT_EQ(m.take_finished(), std::vector<int>{7});
    EXPECT_FALSE(m.has_voice(7));
}

TEST(Mixer, LoopsWrapWithoutEnding) {
    Mixer m;
    m.apply(play(1, 0, true), samples({0.1f, 0.2f}));
    EXPECT_EQ(mono(m, 5), (std::vector<float>{0.1f, 0.2f, 0.1f, 0.2f, 0.1f}));
    EXPECT_TRUE(m.take_finished().empty());
    EXPECT_TRUE(m.has_voice(1));
}

TEST(Mixer, VoicesAddUpUnderTheMasterGainAndStayInRange) {
    Mixer m;
    // A looped sound of one sample is a constant signal, so the sums below do not depend on how
    // many frames were mixed before.
    m.apply(play(1, 0, true), samples({0.5f}));
    m.apply(play(2, 0, true), samples({0.25f}));
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 0.75f);
    // With voice -1 the gain applies to the whole mix: 0.5 + 0.25 = 0.75 becomes 0.375.
    m.apply(AudioEvent{AudioEvent::gain, -1, -1, 0, false, 0.5});
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 0.375f);
    m.apply(AudioEvent{AudioEvent::gain, -1, -1, 0, false, 1});
    m.apply(play(3, 0, true), samples({0.9f}));
    // The sum is 0.5 + 0.25 + 0.9 = 1.65, cut to 1; in 16 bits that is 32767.
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 1.0f) << "held at full scale, never wrapped round";
    std::int16_t stereo[4];
    m.mix(stereo, 2, 2);
    EXPECT_EQ(stereo[0], 32767);
    EXPECT_EQ(stereo[1], stereo[0]) << "the same signal in both channels";
}

TEST(Mixer, PauseHoldsTheVoicesThatExistAndResumeGoesOnWhereTheyWere) {
    Mixer m;
    m.apply(play(1), samples({0.1f, 0.2f, 0.3f}));
    mono(m, 1);
    m.apply(AudioEvent{AudioEvent::pause_all});
    m.apply(play(2, 0, true), samples({0.05f}));
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 0.05f) << "a sound started while the others are held plays";
    EXPECT_TRUE(m.voice_paused(1));
    m.apply(AudioEvent{AudioEvent::resume_all});
    // Voice 1 resumes at its second sample: 0.2 + 0.05 = 0.25. Had it moved on silently while
    // paused, the sum would be 0.35.
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 0.25f);
}

TEST(Mixer, StopsOneVoiceOrAll) {
    Mixer m;
    m.apply(play(1, 0, true), samples({0.1f}));
    m.apply(play(2, 0, true), samples({0.2f}));
    m.apply(AudioEvent{AudioEvent::stop, 1, 0});
    EXPECT_FLOAT_EQ(mono(m, 1)[0], 0.2f);
    EXPECT_TRUE(m.take_finished().empty()) << "the engine already knows a stopped voice is over";
    m.apply(AudioEvent{AudioEvent::stop_all});
    EXPECT_EQ(m.voice_count(), 0u);
}

TEST(Mixer, AVoiceWithoutSamplesEndsAtOnce) {
    Mixer m;
    m.apply(play(4), nullptr);
    m.apply(play(5), samples({}));
    // Both voices are reported without a mix call, in the order they were started, so whoever
    // waits for their end is not left waiting.
    EXPECT_EQ(m.take_finished(), (std::vector<int>{4, 5}));
    EXPECT_EQ(m.voice_count(), 0u);
}

TEST(Mixer, PastItsLimitTheLowestPriorityOldestVoiceGoes) {
    Mixer m(2);
    m.apply(play(1, 5, true), samples({0.1f}));
    m.apply(play(2, 1, true), samples({0.1f}));
    m.apply(play(3, 1, true), samples({0.1f}));
    // Voices 2 and 3 share the lowest priority, so the older one makes room. Unlike a stopped
    // voice, it is reported as finished, because nobody asked for its end.
    EXPECT_EQ(m.take_finished(), std::vector<int>{2});
    EXPECT_TRUE(m.has_voice(1));
    EXPECT_TRUE(m.has_voice(3));
}

TEST(Mixer, FollowsTheEnginesVoices) {
    // The engine's requests and its own clock, mirrored event by event.
    SoundRegistry sounds;
    const int tick = sounds.add(SoundInfo{"TICK", 0.5, 0});
    const int loop = sounds.add(SoundInfo{"LOOP", 1.0, 0});
    Audio audio(&sounds);
    Mixer m;
    auto sync = [&] {
        // The samples are never mixed in this test, so a voice can only vanish from the mixer
        // through an event.
        for (const AudioEvent& e : audio.take_events()) m.apply(e, samples(std::vector<float>(100, 0.1f)));
    };
    const int a = audio.play(tick, 0, false);
    const int b = audio.play(loop, 0, true);
    sync();
    EXPECT_TRUE(m.has_voice(a) && m.has_voice(b));
    audio.advance(0.6);   // the tick has played its length
    sync();
    EXPECT_FALSE(m.has_voice(a));
    EXPECT_TRUE(m.has_voice(b));
    // The argument is the sound's number from the registry, not the voice b that was playing it.
    audio.stop(loop);
    sync();
    EXPECT_EQ(m.voice_count(), 0u);
}

}  // namespace
}  // namespace ritmo

namespace ritmo {
namespace {

// A streamed voice plays what its writer has made, left and right; what is not made yet
// is silence counted as missed, so the writer can skip it and stay on time; it ends once
// its writer has ended and every frame is read.
TEST(Mixer, AStreamedVoicePlaysInStereoAndCountsWhatItMissed) {
    Mixer m;
    auto stream = std::make_shared<StreamBuffer>(8);
    // Null samples do not end this voice at once, since it has a stream to read from.
    m.apply(play(4), nullptr, stream);
    const float made[] = {0.1f, -0.1f, 0.2f, -0.2f};
    // The count is in frames: two frames are four floats, left and right in turn.
    stream->write(made, 2);
    float out[8];
    m.mix(out, 4, 2);
    EXPECT_EQ((std::vector<float>(out, out + 8)), (std::vector<float>{0.1f, -0.1f, 0.2f, -0.2f, 0, 0, 0, 0}));
    // Four frames were asked for and two were there, so two are missed; taking the count resets
    // it.
    EXPECT_EQ(stream->take_missed(), 2u);
    EXPECT_EQ(stream->take_missed(), 0u);
    EXPECT_EQ(stream->space(), 8u);
    stream->write(made, 2);
    stream->end();
    m.mix(out, 1, 2);
    EXPECT_TRUE(m.take_finished().empty()) << "a frame is still to be read";
    // One frame is left of the two; the three after it are silence past the end, which does not
    // count as missed.
    m.mix(out, 4, 2);
    EXPECT_EQ(m.take_finished(), std::vector<int>{4});
    EXPECT_EQ(stream->take_missed(), 0u) << "nothing is missed after the end";
}

TEST(Mixer, AStoppedStreamIsLetGo) {
    Mixer m;
    auto stream = std::make_shared<StreamBuffer>(4);
    m.apply(play(5), nullptr, stream);
    // One reference is the test's and one the mixer's.
    EXPECT_EQ(stream.use_count(), 2);
    m.apply(AudioEvent{AudioEvent::stop, 5, 0});
    EXPECT_EQ(stream.use_count(), 1) << "the writer sees that nobody listens";
}

}  // namespace
}  // namespace ritmo
