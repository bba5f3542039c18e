// The save folder and the file helpers, each test in a folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/io/files.h"

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace ritmo
