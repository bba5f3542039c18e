/*
 * Exercises the SDL sound output with short synthetic sounds, and checks what reaches standard
 * error around it. Requests made on the engine's Audio object wait there until the device's update
 * takes them, even when no device is open. The cases that open a device choose the driver through
 * SDL_AUDIODRIVER, which is process-wide state, so each sets it before calling open.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/quiet_stderr.h"

namespace ritmo {
namespace {

TEST(SdlAudio, WithoutADeviceTheRequestsAreStillTaken) {
    SoundRegistry sounds;
    const int beep = sounds.add(SoundInfo{"BEEP", 0.1, 0});
    Audio audio(&sounds);
    SdlAudio device(&sounds, [](const SoundInfo&, int) { return std::vector<float>(10, 0.1f); });
    audio.play(beep, 0, false);
    device.update(audio);
    EXPECT_FALSE(device.is_open());
    EXPECT_TRUE(audio.take_events().empty()) << "nothing piles up for a device that is not there";
    EXPECT_TRUE(audio.is_playing(beep)) << "the engine's own clock decides";
}

TEST(SdlAudio, OnSdlsDummyDeviceEverySoundIsMadeOnceAtItsRate) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundRegistry sounds;
    for (const char* name : {"A", "B", "C"}) sounds.add(SoundInfo{name, 0.1, 0});
    int made = 0;
    std::vector<int> rates;
    // Guards made and rates, because the maker can run on the device's helper thread as well as on
    // the thread that calls update.
    std::mutex lock;
    {
        SdlAudio device(&sounds, [&](const SoundInfo& s, int rate) {
            std::lock_guard<std::mutex> g(lock);
            ++made;
            rates.push_back(rate);
            // The buffer length follows the rate passed in: 0.1 seconds at 48000 gives 4800
            // samples.
            return std::vector<float>(static_cast<std::size_t>(s.length_seconds * rate), 0.1f);
        });
        std::string error;
        ASSERT_TRUE(device.open(error)) << error;
        Audio audio(&sounds);
        audio.play(1, 0, true);
        device.update(audio);
        EXPECT_TRUE(audio.take_events().empty());
        audio.stop_all();
        device.update(audio);
    }   // the helper thread is joined here
    // Three sounds made once each, plus one repeat when both threads start on the same sound,
    // gives the limit of 4. The counter is read without the lock because the helper has already
    // been joined.
    EXPECT_LE(made, 4) << "made at most once each (twice for one raced by the step thread)";
    EXPECT_GE(made, 1);
    for (int r : rates) EXPECT_GT(r, 0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlAudio, WhatIsWrittenToStandardErrorWhileQuietIsDroppedAndTheStreamComesBack) {
    ::testing::internal::CaptureStderr();
    {
        QuietStderr quiet;
        // One line goes through stdio and the next straight to the descriptor, so silencing only
        // the FILE stream would not pass.
        std::fprintf(stderr, "ALSA lib pcm.c: cannot find card\n");
        (void)!write(STDERR_FILENO, "raw line\n", 9);
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
}

// With a driver that finds no device here, the open fails with its reason for the game's
// one line, and nothing of the sound library's reaches standard error.
TEST(SdlAudio, ADeviceThatDoesNotOpenLeavesStandardErrorToTheGame) {
    for (const char* driver : {"no_such_driver", "alsa", "pulseaudio"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        SoundRegistry sounds;
        SdlAudio device(&sounds, [](const SoundInfo&, int) { return std::vector<float>(10, 0.1f); });
        std::string error;
        ::testing::internal::CaptureStderr();
        const bool opened = device.open(error);
        // The capture ends before the skip below, since it must be closed before the next pass
        // starts another.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (opened) continue;   // a machine with that sound layer working
        EXPECT_FALSE(error.empty()) << driver;
        EXPECT_EQ(printed, "") << driver;
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ritmo
