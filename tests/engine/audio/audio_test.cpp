// tests/engine/audio/audio_test.cpp
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace ritmo {
namespace {

// The three sounds get ids 0, 1 and 2, because members are initialised in the order they are
// declared and add() hands out ids in turn. Keep the registry first: the sound ids and the Audio,
// which holds a pointer to it, are built from it. A fourth sound here would make id 3 valid and
// break the unknown-sound test.
struct AudioFixture : ::testing::Test {
    SoundRegistry sounds;
    int menu = sounds.add({"MMENU", 2.0, 1, 128});
    int death = sounds.add({"MDEATH", 1.0, 2});
    int click = sounds.add({"MCLICK", 0.25, 3});
    Audio audio{&sounds};

    AudioFixture() { audio.keep_log(true); }

    // One advance() per frame instead of a single long one, so a voice's end can be pinned to an
    // exact step.
    void steps(int n, double fps = 60) {
        for (int i = 0; i < n; ++i) audio.advance(1.0 / fps);
    }
};

TEST(AudioSoundRegistry, FindsByNameAndRefusesUnknowns) {
    SoundRegistry sounds;
    EXPECT_EQ(sounds.add({"MMENU", 2.0, 1}), 0);
    EXPECT_EQ(sounds.add({"MDEATH", 1.0, 2}), 1);
    EXPECT_EQ(sounds.find("MDEATH"), 1);
    EXPECT_EQ(sounds.find("MNOPE"), -1);
    // Ids are indices from 0, so with two sounds 2 is the first id past the end. Both sides of the
    // range give null.
    EXPECT_EQ(sounds.get(2), nullptr);
    EXPECT_EQ(sounds.get(-1), nullptr);
    ASSERT_NE(sounds.get(0), nullptr);
    // The sound was added without a tempo, so this is the default.
    EXPECT_EQ(sounds.get(0)->tempo, 120);
    EXPECT_EQ(sounds.size(), 2u);
}

// The second add() returns the id already given and drops its own length and recipe, so ids held
// by callers keep meaning the same sound.
TEST(AudioSoundRegistry, ADoubledNameKeepsTheFirstSound) {
    SoundRegistry sounds;
    sounds.add({"MMENU", 2.0, 1});
    EXPECT_EQ(sounds.add({"MMENU", 9.0, 7}), 0);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.get(0)->recipe, 1);
}

// Both NaN and a negative length are stored as 0. A voice of such a sound is gone after the first
// advance(), even when that is a single frame.
TEST(AudioSoundRegistry, UncountableLengthsPlayForNoTime) {
    SoundRegistry sounds;
    const int nan = sounds.add({"A", std::nan(""), 1});
    const int negative = sounds.add({"B", -3, 1});
    EXPECT_EQ(sounds.get(nan)->length_seconds, 0);
    EXPECT_EQ(sounds.get(negative)->length_seconds, 0);

    Audio audio(&sounds);
    audio.play(nan, 0, false);
    audio.advance(1.0 / 60);
    EXPECT_FALSE(audio.is_playing(nan));
}

TEST_F(AudioFixture, VoicesEndByThemselvesAfterTheirLength) {
    struct Case { const char* sound; double fps; int steps; };
    // The expected count is length times rate, rounded up to a whole step: 0.25 s at 30 steps a
    // second is 7.5, so MCLICK ends on step 8. A step of 1/60 s has no exact binary value, yet the
    // end must not slip to step 61.
    for (auto [name, fps, expected] : {Case{"MDEATH", 60, 60}, {"MDEATH", 30, 30}, {"MCLICK", 60, 15},
                                       {"MCLICK", 30, 8}, {"MMENU", 60, 120}}) {
        const int sound = sounds.find(name);
        audio.play(sound, 0, false);
        steps(expected - 1, fps);
        EXPECT_TRUE(audio.is_playing(sound)) << name << " at " << fps << " one step before its end";
        steps(1, fps);
        EXPECT_FALSE(audio.is_playing(sound)) << name << " at " << fps << " after " << expected << " steps";
        // Ended voices leave the list, which also gives the next case an empty mixer.
        EXPECT_TRUE(audio.voices().empty());
    }
}

TEST_F(AudioFixture, ALoopedVoiceNeverEnds) {
    const int voice = audio.play(menu, 0, true);
    // 36000 steps are 600 s, or 300 rounds of the 2 s sound. The position has to wrap each round
    // and stay below the length, not grow with the time played.
    steps(60 * 60 * 10);   // ten minutes of steps
    ASSERT_TRUE(audio.is_playing(menu));
    const Audio::Voice* v = audio.find_voice(voice);
    ASSERT_NE(v, nullptr);
    EXPECT_GE(v->position, 0);
    EXPECT_LT(v->position, 2.0);
}

TEST_F(AudioFixture, PauseStopsTheClockAndStillCountsAsPlaying) {
    const int voice = audio.play(death, 0, false);
    steps(30);
    audio.pause_all();
    // Ten seconds pass while paused, far more than the sound's one second. The position stays at
    // the 0.5 s reached by the first 30 steps, so 30 more are needed after resuming.
    steps(600);
    EXPECT_TRUE(audio.is_playing(death));
    EXPECT_TRUE(audio.find_voice(voice)->paused);
    EXPECT_NEAR(audio.find_voice(voice)->position, 0.5, 1e-9);

    audio.resume_all();
    steps(29);
    EXPECT_TRUE(audio.is_playing(death));
    steps(1);
    EXPECT_FALSE(audio.is_playing(death));
}

// pause_all() marks the voices that exist at that moment and is not a mode that later voices
// inherit. The click therefore runs its 15 steps and ends while the menu sound stays held.
TEST_F(AudioFixture, ASoundStartedWhileOthersArePausedPlays) {
    audio.play(menu, 0, true);
    audio.pause_all();
    const int voice = audio.play(click, 0, false);
    EXPECT_FALSE(audio.find_voice(voice)->paused);
    steps(15);
    EXPECT_FALSE(audio.is_playing(click));
    EXPECT_TRUE(audio.is_playing(menu));
}

TEST_F(AudioFixture, StopEndsEveryVoiceOfOneSoundAndStopAllEndsTheRest) {
    audio.play(menu, 0, true);
    audio.play(menu, 0, false);
    audio.play(death, 0, false);
    audio.stop(menu);
    EXPECT_FALSE(audio.is_playing(menu));
    EXPECT_TRUE(audio.is_playing(death));
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(death));
    EXPECT_TRUE(audio.voices().empty());

    audio.pause_all();
    audio.resume_all();
    // One line per request, not per voice: the single "stop MMENU" ended two voices, and the pause
    // and resume are logged although nothing was left to act on.
    EXPECT_EQ(audio.log(), (std::vector<std::string>{"play MMENU loop", "play MMENU", "play MDEATH", "stop MMENU",
                                                     "stop_all", "pause_all", "resume_all"}));
    audio.clear_log();
    EXPECT_TRUE(audio.log().empty());
}

TEST_F(AudioFixture, ALogNobodyKeepsHoldsNothing) {
    audio.keep_log(false);
    const auto sequence_before = audio.sequence();
    for (int i = 0; i < 1000; ++i) {
        audio.play(menu, 0, true);
        audio.stop(menu);
        audio.set_master_gain(0.5);
    }
    EXPECT_TRUE(audio.log().empty());
    // Three requests a round over 1000 rounds. Setting the gain to the 0.5 it already has counts
    // too.
    EXPECT_EQ(audio.sequence(), sequence_before + 3000) << "a backend still sees that something was asked";
}

TEST_F(AudioFixture, UnknownSoundsChangeNothing) {
    audio.play(menu, 0, true);
    // Taking the events empties the queue, so the check at the end sees only what the unknown ids
    // caused.
    audio.take_events();
    const auto log_before = audio.log();
    const auto sequence_before = audio.sequence();
    for (int sound : {-1, 3, 1000}) {
        EXPECT_EQ(audio.play(sound, 5, true), -1) << sound;
        audio.stop(sound);
        EXPECT_FALSE(audio.is_playing(sound)) << sound;
    }
    EXPECT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.log(), log_before);
    EXPECT_EQ(audio.sequence(), sequence_before);
    EXPECT_TRUE(audio.take_events().empty());

    // With no registry every id is unknown, and advancing must still work.
    Audio without_sounds(nullptr);
    EXPECT_EQ(without_sounds.play(0, 0, false), -1);
    without_sounds.advance(1);
}

TEST_F(AudioFixture, PastTheLimitTheOldestLowestPriorityVoiceGoes) {
    EXPECT_EQ(audio.max_voices(), 32);
    const int oldest = audio.play(click, 5, false);
    const int low_old = audio.play(click, 1, false);
    const int low_new = audio.play(click, 1, false);
    // 29 more voices fill the limit of 32. The newcomer's priority 3 beats the two clicks at 1,
    // and the older of those goes; the very first voice is older still but is kept by its priority
    // 5.
    for (int i = 3; i < 32; ++i) audio.play(death, 5, false);
    audio.take_events();

    const int newest = audio.play(menu, 3, true);
    EXPECT_EQ(audio.voices().size(), 32u);
    EXPECT_EQ(audio.find_voice(low_old), nullptr);
    EXPECT_NE(audio.find_voice(low_new), nullptr);
    EXPECT_NE(audio.find_voice(oldest), nullptr);
    EXPECT_NE(audio.find_voice(newest), nullptr);

    // The mirror frees the dropped voice's channel before it starts the new one.
    const auto events = audio.take_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, AudioEvent::stop);
    EXPECT_EQ(events[0].voice, low_old);
    EXPECT_EQ(events[1].type, AudioEvent::play);
    EXPECT_EQ(events[1].voice, newest);
}

TEST_F(AudioFixture, ANewVoiceBelowEveryOtherPriorityNeverSounds) {
    audio.set_max_voices(2);
    audio.play(menu, 5, true);
    audio.play(death, 5, false);
    audio.take_events();

    const int voice = audio.play(click, 0, false);
    // The newcomer is itself the lowest, so it is dropped, yet the caller gets an ordinary voice
    // number; -1 is kept for unknown sounds. The request is logged, but the backend gets no event
    // for a voice it never has to start.
    EXPECT_GT(voice, 0);
    EXPECT_EQ(audio.find_voice(voice), nullptr);
    EXPECT_FALSE(audio.is_playing(click));
    EXPECT_TRUE(audio.take_events().empty());
    EXPECT_EQ(audio.log().back(), "play MCLICK");
}

TEST_F(AudioFixture, LoweringTheLimitDropsVoicesAtOnce) {
    audio.play(menu, 2, true);
    audio.play(death, 1, false);
    audio.play(click, 3, false);
    audio.set_max_voices(0);   // means 1
    EXPECT_EQ(audio.max_voices(), 1);
    ASSERT_EQ(audio.voices().size(), 1u);
    // Priority decides who stays: the click has 3 against 2 and 1.
    EXPECT_EQ(audio.voices()[0].sound, click);
}

TEST_F(AudioFixture, MasterGainIsClampedAndLogged) {
    struct Case { double asked, kept; const char* logged; };
    for (auto [asked, kept, logged] : {Case{0.5, 0.5, "gain 0.5"}, {-1, 0, "gain 0"}, {2, 1, "gain 1"},
                                       {0.25, 0.25, "gain 0.25"}, {INFINITY, 1, "gain 1"}}) {
        audio.set_master_gain(asked);
        EXPECT_EQ(audio.master_gain(), kept) << asked;
        EXPECT_EQ(audio.log().back(), logged) << asked;
        const auto events = audio.take_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].type, AudioEvent::gain);
        EXPECT_EQ(events[0].value, kept);
    }
    const auto log_size = audio.log().size();
    // NaN cannot be clamped, so the request is ignored: the gain stays at the 1 left by the last
    // case and nothing is logged.
    audio.set_master_gain(std::nan(""));
    EXPECT_EQ(audio.master_gain(), 1);
    EXPECT_EQ(audio.log().size(), log_size);
}

TEST_F(AudioFixture, TheMirrorHearsOfEveryChange) {
    const int voice = audio.play(click, 4, false);
    // 15 steps of 1/60 s are the click's whole 0.25 s, so advance() itself queues the stop event.
    steps(15);
    auto events = audio.take_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, AudioEvent::play);
    EXPECT_EQ(events[0].sound, click);
    EXPECT_EQ(events[0].priority, 4);
    EXPECT_EQ(events[1].type, AudioEvent::stop);   // ended by itself
    EXPECT_EQ(events[1].voice, voice);
    EXPECT_TRUE(audio.take_events().empty());

    audio.play(menu, 0, true);
    audio.pause_all();
    audio.resume_all();
    audio.stop_all();
    std::vector<AudioEvent::Type> types;
    for (const AudioEvent& e : audio.take_events()) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<AudioEvent::Type>{AudioEvent::play, AudioEvent::pause_all, AudioEvent::resume_all,
                                                    AudioEvent::stop_all}));
}

TEST_F(AudioFixture, TheBackendCanEndAVoiceEarly) {
    const int voice = audio.play(menu, 0, true);
    audio.take_events();
    // A looped voice can be ended this way too. Repeating the call, or naming a voice that never
    // existed, does nothing.
    audio.voice_ended(voice);
    audio.voice_ended(voice);
    audio.voice_ended(12345);
    EXPECT_FALSE(audio.is_playing(menu));
    EXPECT_TRUE(audio.take_events().empty());   // the backend already knows
}

TEST_F(AudioFixture, EveryRequestMovesTheSequence) {
    auto last = audio.sequence();
    // Each call also takes the current sequence as the new base, so a check covers only what
    // happened since the one before.
    auto moved = [&] {
        const bool changed = audio.sequence() != last;
        last = audio.sequence();
        return changed;
    };
    audio.play(menu, 0, true);
    EXPECT_TRUE(moved());
    audio.stop(death);   // asked, even with nothing of it playing
    EXPECT_TRUE(moved());
    audio.pause_all();
    EXPECT_TRUE(moved());
    audio.resume_all();
    EXPECT_TRUE(moved());
    audio.set_master_gain(0.3);
    EXPECT_TRUE(moved());
    audio.stop_all();
    EXPECT_TRUE(moved());
    // Time passing is not a request, so advance() leaves the sequence alone.
    steps(10);
    EXPECT_FALSE(moved());
}

}  // namespace
}  // namespace ritmo
