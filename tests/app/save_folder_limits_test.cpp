// The executable against what its machine does to it: a second game on the same save
// folder, a file-size limit, an input or a room too large for the memory left, and
// outputs aimed at things that are not files. Each failure says so in one line, and the save file is
// left as it was.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "game/state/assets.h"
#include "tests/support/replay_input.h"
#include "tests/support/ritmo_process.h"

namespace fs = std::filesystem;

namespace ritmo {
namespace {

using testing::ChildLimits;
using testing::Outcome;
using testing::RitmoRun;
using testing::run_ritmo;
using testing::TempFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::vector<std::string> headless(const std::string& save, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--save-dir", save};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().string());
    return out;
}

// The silver coin slots the file marks.
int silver_coins(const IniDocument& d) {
    int n = 0;
    for (const std::string& key : d.keys("monedas")) {
        if (key.rfind("global.moneda", 0) != 0 || key.rfind("global.monedado", 0) == 0 || key == "global.monedasxd")
            continue;
        if (d.number("monedas", key).value_or(0) > 0) ++n;
    }
    return n;
}

// Two games on one folder, each playing a coin level that takes its ten coins and saves
// at every one, at the same moment: the file ends with all twenty, both levels' flags,
// and a total of twenty.
TEST(SaveFolder, TwoGamesOnOneFolderKeepEachOthersCoins) {
    TempFolder dir;
    const std::string save = dir.file("save");
    std::vector<RitmoRun> runs;
    const char* rooms[] = {"LVL_01_WORLD_01", "LVL_01_WORLD_02"};
    for (const char* room : rooms) {
        const testing::ReplayInput input = testing::read_replay(std::string(room) + "-coins.txt");
        ASSERT_GT(input.steps, 0) << room;
        runs.emplace_back(headless(save, {"--room", room, "--seed", "1", "--steps", std::to_string(input.steps),
                                          "--input", data_folder() + "/replays/" + room + "-coins.txt"}),
                          dir, room);
    }
    for (RitmoRun& r : runs) {
        const Outcome o = r.wait();
        EXPECT_EQ(o.status, 0) << o.err;
    }
    const IniDocument d = IniDocument::parse(read_whole_file(save + "/data.ini").value_or(""));
    EXPECT_EQ(silver_coins(d), 20);
    EXPECT_EQ(d.number("monedas", "global.monedasxd"), 20);
    EXPECT_EQ(d.number("aventura", "global.winner2[01]"), 1);
    EXPECT_EQ(d.number("aventura", "global.winner2[02]"), 1);
    EXPECT_TRUE(temporaries(save).empty());
}

// As `ulimit -f 2` leaves it: the start-up's write-back passes the limit. The game goes
// on, says the save failed, and leaves the old file and no temporary file.
TEST(SaveFolder, AFileSizeLimitIsAFailedSaveNotAKilledGame) {
    TempFolder dir;
    const std::string save = dir.file("save");
    fs::create_directories(save);
    const std::string before = "[data]\nglobal.lenguaje=2\n";
    std::ofstream(save + "/data.ini") << before;
    ChildLimits limit;
    limit.file_bytes = 2048;
    const Outcome r = run_ritmo(headless(save, {"--steps", "5"}), dir, limit);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("could not save"), std::string::npos) << r.err;
    EXPECT_EQ(read_whole_file(save + "/data.ini"), before);
    EXPECT_TRUE(temporaries(save).empty());
}

// An input script larger than the memory allowed: the game says which file and ends
// with status 2 before it touches the save.
TEST(SaveFolder, AnInputTooLargeForTheMemoryIsNamedAndEndsTheRun) {
    if (address_sanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
    TempFolder dir;
    const std::string save = dir.file("save");
    fs::create_directories(save);
    const std::string before = "[data]\nglobal.lenguaje=1\n";
    std::ofstream(save + "/data.ini") << before;
    const std::string script = dir.file("huge.txt");
    {
        std::ofstream out(script);
        const std::string line = "1 type " + std::string(200, 'x') + "\n";
        for (int i = 0; i < 1'200'000; ++i) out << line;   // 250 MB of text, more as events
    }
    // The game runs in less than 100 MB of address space; the script's events need more
    // than twice this.
    ChildLimits limit;
    limit.memory_bytes = 256ull << 20;
    const Outcome r = run_ritmo(headless(save, {"--steps", "5", "--input", script}), dir, limit);
    fs::remove(script);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("not enough memory to read " + script), std::string::npos) << r.err;
    EXPECT_EQ(read_whole_file(save + "/data.ini"), before);
}

// A room file too large for the memory allowed, read when the run first enters it: the
// game names the file and ends with status 2, not in an empty room nor with an abort,
// and the player's keys stay in the save file.
TEST(SaveFolder, ARoomTooLargeForTheMemoryIsNamedAndEndsTheRun) {
    if (address_sanitizer) GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
    TempFolder dir;
    const std::string save = dir.file("save");
    fs::create_directories(save);
    std::ofstream(save + "/data.ini") << "[data]\nglobal.lenguaje=1\n";
    // The game's data as it is, but for one more room.
    const std::string data = dir.file("data");
    fs::create_directories(data + "/rooms");
    for (const auto& e : fs::directory_iterator(data_folder()))
        if (e.path().filename() != "rooms") fs::create_symlink(fs::absolute(e.path()), data + "/" + e.path().filename().string());
    for (const auto& e : fs::directory_iterator(data_folder() + "/rooms"))
        fs::create_symlink(fs::absolute(e.path()), data + "/rooms/" + e.path().filename().string());
    const std::string huge = data + "/rooms/R_HUGE.room";
    {
        std::ofstream out(huge);
        out << "room R_HUGE\nsize 100000 500\n";
        const std::string line = "instance 1 0 0\n";
        for (std::uintmax_t n = 40; n + line.size() < max_read_bytes; n += line.size()) out << line;
    }
    // A million instances of about a hundred bytes each, where the game itself runs in
    // less than 100 MB of address space.
    ChildLimits limit;
    limit.memory_bytes = 192ull << 20;
    ::setenv("RITMO_DATA", data.c_str(), 1);
    const Outcome r = run_ritmo(headless(save, {"--steps", "5", "--room", "R_HUGE"}), dir, limit);
    ::unsetenv("RITMO_DATA");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("not enough memory to read " + huge), std::string::npos) << r.err;
    const IniDocument d = IniDocument::parse(read_whole_file(save + "/data.ini").value_or(""));
    EXPECT_EQ(d.number("data", "global.lenguaje"), 1);
}

// --state and --screenshot write only over a regular file: a named pipe or a device is
// left as it is, and a target that cannot be written ends the run with status 1.
TEST(Outputs, ATargetThatIsNoFileOrCannotBeWrittenFailsTheRun) {
    TempFolder dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device node of our own where one can be made (as root), so a fault replaces only it.
    std::string device = dir.file("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = "/dev/null";
    struct Case { std::string option, target, why; };
    std::vector<Case> cases = {
        {"--state", fifo, "not a regular file"},
        {"--state", device, "not a regular file"},
        {"--state", dir.file("no-such-folder/s.json"), "cannot write"},
        {"--screenshot", "3:" + fifo, "not a regular file"},
        {"--screenshot", "3:" + device, "not a regular file"},
        {"--screenshot", "3:" + dir.file("no-such-folder/s.png"), "could not write"},
    };
    for (const Case& c : cases) {
        const Outcome r = run_ritmo(headless(dir.file("save"), {"--steps", "5", c.option, c.target}), dir);
        EXPECT_EQ(r.status, 1) << c.option << " " << c.target << "\n" << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace ritmo
