// The save folder and the file helpers on POSIX systems, each test in a folder of its own
// (files_windows_test.cpp has the Windows forms).
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/io/text_lines.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace ritmo {
namespace {

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("ritmo-files-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        set_save_folder(dir_.string());
    }
    void TearDown() override {
        set_save_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Every name in the test folder, to see that no temporary file is left behind.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

// Restores one environment variable when the test ends.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    void set(const char* v) { v ? ::setenv(name_, v, 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SaveFiles, DefaultFolderFollowsThePlatformRules) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char *xdg, *home, *folder;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ana", "/xdg/data/ritmo"},
        {nullptr, "/home/ana", "/home/ana/.local/share/ritmo"},
        {"", "/home/ana", "/home/ana/.local/share/ritmo"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/ritmo"},
        {nullptr, nullptr, "./save"},
    };
    for (auto [x, h, folder] : cases) {
        xdg.set(x);
        home.set(h);
        set_save_folder("");
        EXPECT_EQ(save_folder(), folder) << (x ? x : "(unset)") << " " << (h ? h : "(unset)");
    }
}

TEST_F(SaveFiles, NamesResolveInsideTheSaveFolder) {
    set_save_folder((dir_ / "not-yet").string());
    EXPECT_EQ(save_path("data.ini"), (dir_ / "not-yet" / "data.ini").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "not-yet"));
    EXPECT_EQ(save_path("/elsewhere/x.ini"), "/elsewhere/x.ini");
    EXPECT_FALSE(fs::exists("/elsewhere"));
}

TEST_F(SaveFiles, ExistsAndDelete) {
    EXPECT_FALSE(file_exists("3.ini"));
    EXPECT_FALSE(file_delete("3.ini"));
    put(dir_ / "3.ini", "[a]\n");
    EXPECT_TRUE(file_exists("3.ini"));
    EXPECT_TRUE(file_delete("3.ini"));
    EXPECT_FALSE(file_exists("3.ini"));

    fs::create_directory(dir_ / "folder.ini");
    EXPECT_FALSE(file_exists("folder.ini"));
    EXPECT_FALSE(file_delete("folder.ini"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));
}

TEST_F(SaveFiles, FolderPartOfAName) {
    struct Case {
        const char *name, *folder;
    };
    for (auto [name, folder] : {Case{"levels/3.ini", "levels/"}, {"/a/b/c.ini", "/a/b/"}, {"/c.ini", "/"},
                                {"3.ini", ""}, {"", ""}, {"dir/", "dir/"}}) {
        EXPECT_EQ(filename_path(name), folder) << name;
    }
}

TEST_F(SaveFiles, ReadsWholeFilesIncludingBinary) {
    const std::string bytes = std::string("a\0b\r\n\xff", 6) + std::string(100000, 'x');
    put(dir_ / "f", bytes);
    EXPECT_EQ(read_whole_file((dir_ / "f").string()), bytes);
    put(dir_ / "empty", "");
    EXPECT_EQ(read_whole_file((dir_ / "empty").string()), "");
    EXPECT_FALSE(read_whole_file((dir_ / "missing").string()));
    EXPECT_FALSE(read_whole_file(dir_.string()));
}

TEST_F(SaveFiles, ReadRefusesWhatIsNotARegularFileAndStaysWithinTheCap) {
    // A pipe would block an ordinary open until a writer came, and the sparse file would
    // ask for 64 GB of memory: both are refused at once.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    std::string why;
    EXPECT_FALSE(read_whole_file((dir_ / "pipe").string(), &why));
    EXPECT_EQ(why, "not a regular file");
    for (auto [size, readable] : {std::pair<std::uintmax_t, bool>{max_read_bytes, true},
                                  {max_read_bytes + 1, false},
                                  {std::uintmax_t{64} << 30, false}}) {
        const fs::path p = dir_ / "big";
        put(p, "[a]\n");
        fs::resize_file(p, size);
        why.clear();
        const std::optional<std::string> text = read_whole_file(p.string(), &why);
        EXPECT_EQ(text.has_value(), readable) << size;
        if (text) EXPECT_EQ(text->size(), size);
        else EXPECT_NE(why.find("larger than"), std::string::npos) << why;
    }
    EXPECT_EQ(entries(), 2u);
}

TEST_F(SaveFiles, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = (dir_ / "data.ini").string();
    ASSERT_TRUE(write_file_atomic(path, "first"));
    ASSERT_TRUE(write_file_atomic(path, "second, longer"));
    EXPECT_EQ(read_whole_file(path), "second, longer");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SaveFiles, AtomicWriteIntoAFileInsteadOfAFolderFails) {
    put(dir_ / "blocker", "old contents");
    EXPECT_FALSE(write_file_atomic((dir_ / "blocker" / "data.ini").string(), "new"));
    EXPECT_EQ(read_whole_file((dir_ / "blocker").string()), "old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SaveFiles, AtomicWriteOverAFolderFailsAndCleansUp) {
    fs::create_directories(dir_ / "data.ini" / "inside");
    EXPECT_FALSE(write_file_atomic((dir_ / "data.ini").string(), "new"));
    EXPECT_TRUE(fs::is_directory(dir_ / "data.ini" / "inside"));
    EXPECT_EQ(entries(), 1u);
}

// A pipe or a device where the file would go is left as it is: replacing it with a file
// would, run as root, replace the system's /dev/null. A link to one is followed and left too.
TEST_F(SaveFiles, AtomicWriteLeavesAPipeOrADeviceAsItIs) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir_ / "to-null");
    // A device node of our own, where we may make one (as root), so a fault replaces only it.
    const bool own_device = ::mknod((dir_ / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    std::vector<std::string> targets = {"pipe", "to-null"};
    if (own_device) targets.push_back("null");
    for (const std::string& name : targets) {
        std::string why;
        EXPECT_FALSE(write_file_atomic((dir_ / name).string(), "new", &why)) << name;
        EXPECT_EQ(why, "not a regular file") << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "to-null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (own_device) {
        EXPECT_TRUE(fs::is_character_file(dir_ / "null"));
    }
    EXPECT_EQ(entries(), targets.size()) << "no temporary file left";
}

TEST(PrintableText, ControlCharactersAreWrittenAsHex) {
    struct Case { std::string in, out; };
    for (const auto& [in, out] : {Case{"plain text", "plain text"}, {"\x1b[31mred", "\\x1B[31mred"},
                                  {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"}, {"del\x7f", "del\\x7F"},
                                  {std::string("nul\0", 4), "nul\\x00"}, {"caf\xc3\xa9", "caf\xc3\xa9"}}) {
        EXPECT_EQ(printable_text(in), out) << out;
    }
}

TEST_F(SaveFiles, AtomicWriteThroughALinkUpdatesItsTarget) {
    // A player may link the save file into a synced or backed-up folder; the link stays.
    fs::create_directories(dir_ / "synced" / "deeper");
    put(dir_ / "synced" / "deeper" / "data.ini", "old");
    fs::create_symlink("deeper/data.ini", dir_ / "synced" / "hop.ini");   // relative to its own folder
    fs::create_symlink(dir_ / "synced" / "hop.ini", dir_ / "data.ini");   // a chain of two
    ASSERT_TRUE(write_file_atomic((dir_ / "data.ini").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "data.ini"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "synced" / "hop.ini"));
    EXPECT_EQ(read_whole_file((dir_ / "synced" / "deeper" / "data.ini").string()), "new");
    EXPECT_EQ(entries(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "synced" / "deeper"), fs::directory_iterator()), 1);

    // A link whose target is not there yet makes the target.
    fs::create_symlink("later.ini", dir_ / "dangling.ini");
    ASSERT_TRUE(write_file_atomic((dir_ / "dangling.ini").string(), "first"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.ini"));
    EXPECT_EQ(read_whole_file((dir_ / "later.ini").string()), "first");
}

TEST_F(SaveFiles, AtomicWriteKeepsTheFilesMode) {
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0444)}) {
        const fs::path p = dir_ / "data.ini";
        put(p, "old");
        fs::permissions(p, mode);
        ASSERT_TRUE(write_file_atomic(p.string(), "new"));
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, mode) << static_cast<int>(mode);
        fs::remove(p);
    }
}

TEST_F(SaveFiles, ASuccessfulWriteRemovesTemporaryFilesACrashLeft) {
    // Names that earlier writes of this file leave when killed halfway, in the form of
    // older builds and in the present one (the process id of a process that is gone: no
    // id is ever above the kernel's largest).
    std::ifstream max_file("/proc/sys/kernel/pid_max");
    long pid_max = 4194304;
    max_file >> pid_max;
    const std::string gone = std::to_string(pid_max + 1);
    const std::string alive = std::to_string(::getpid());
    for (const std::string& name : {"data.ini.tmp-0123456789ab"s, "data.ini.tmp-" + gone + "-00c0ffee"})
        put(dir_ / name, "half a fi");
    // Not leftovers of this file, or a write still running in a live process: kept.
    const std::string kept[] = {"other.ini.tmp-0123456789ab", "data.ini.tmp-" + alive + "-00c0ffee",
                                "data.ini.bad-20240101-120000", "data.ini.tmp-notours"};
    for (const std::string& name : kept) put(dir_ / name, "keep");
    fs::create_directory(dir_ / "data.ini.tmp-abcdefabcdef");

    ASSERT_TRUE(write_file_atomic((dir_ / "data.ini").string(), "whole"));
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir_)) left.insert(e.path().filename().string());
    std::set<std::string> expect(std::begin(kept), std::end(kept));
    expect.insert("data.ini");
    expect.insert("data.ini.tmp-abcdefabcdef");   // a folder is never removed
    EXPECT_EQ(left, expect);
}

TEST_F(SaveFiles, AFailedWriteSaysWhy) {
    fs::create_directories(dir_ / "data.ini" / "inside");
    std::string why;
    EXPECT_FALSE(write_file_atomic((dir_ / "data.ini").string(), "new", &why));
    EXPECT_FALSE(why.empty());
    put(dir_ / "blocker", "");
    why.clear();
    EXPECT_FALSE(write_file_atomic((dir_ / "blocker" / "data.ini").string(), "new", &why));
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

}  // namespace
}  // namespace ritmo

#endif  // _WIN32
