// The save folder's advisory lock: a second holder waits its turn, and gives up after
// its wait rather than stalling the game.
#include "engine/io/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/scenario.h"

namespace ritmo {
namespace {

using Clock = std::chrono::steady_clock;

TEST(FileLock, ASecondHolderWaitsForTheFirst) {
    testing::TempFolder dir;
    const std::string file = dir.file("data.ini");
    FileLock first(file);
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no lock file left about";

    const auto begun = Clock::now();
    FileLock second(file, 50);
    EXPECT_FALSE(second.held()) << "held by the first";
    EXPECT_GE(Clock::now() - begun, std::chrono::milliseconds(50)) << "it waited its time";

    // Let go while another waits: the waiting one has it next.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        first.unlock();
    });
    FileLock third(file, 5000);
    release.join();
    EXPECT_TRUE(third.held());
}

TEST(FileLock, AMissingFolderGivesUpAtOnce) {
    const auto begun = Clock::now();
    FileLock lock("/nonexistent-folder/data.ini", 5000);
    EXPECT_FALSE(lock.held());
    EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace ritmo
