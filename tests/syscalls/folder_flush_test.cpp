// What reaches the disk when the save folder is made: each folder made is flushed in the
// folder that holds it, so a crash just after the first start cannot take the save
// folder, and the file written in it, away. This binary replaces the C library's fsync
// with one that notes the folders it flushes and then does the real flush, which is why
// it is a program of its own.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/files.h"

namespace fs = std::filesystem;

namespace {

std::mutex flushed_guard;
std::vector<std::string> flushed_folders;

std::vector<std::string> take_flushed_folders() {
    const std::lock_guard<std::mutex> lock(flushed_guard);
    std::vector<std::string> out;
    out.swap(flushed_folders);
    return out;
}

}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        char path[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
        if (n > 0) {
            const std::lock_guard<std::mutex> lock(flushed_guard);
            flushed_folders.emplace_back(path, static_cast<std::size_t>(n));
        }
    }
    return real ? real(fd) : 0;
}

namespace ritmo {
namespace {

class FolderFlush : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::canonical(fs::temp_directory_path()) /
               ("ritmo-flush-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        take_flushed_folders();
    }
    void TearDown() override {
        set_save_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// A save folder three levels below what exists: each of the three is flushed in its parent.
TEST_F(FolderFlush, EachFolderTheFirstStartMakesIsFlushedInItsParent) {
    set_save_folder((dir_ / "a" / "b" / "save").string());
    take_flushed_folders();
    EXPECT_EQ(save_path("data.ini"), (dir_ / "a" / "b" / "save" / "data.ini").string());
    ASSERT_TRUE(fs::is_directory(dir_ / "a" / "b" / "save"));
    const std::vector<std::string> flushed = take_flushed_folders();
    for (const fs::path& parent : {dir_, dir_ / "a", dir_ / "a" / "b"})
        EXPECT_NE(std::find(flushed.begin(), flushed.end(), parent.string()), flushed.end())
            << parent << " holds a folder made now";
    EXPECT_EQ(flushed.size(), 3u);
}

// A folder that was there is not flushed again at every name asked for in it; a file
// written in it flushes it once its name is in place.
TEST_F(FolderFlush, AFolderThatWasThereIsFlushedOnlyForAFileWrittenInIt) {
    set_save_folder(dir_.string());
    take_flushed_folders();
    save_path("data.ini");
    EXPECT_TRUE(take_flushed_folders().empty());
    ASSERT_TRUE(write_file_atomic(save_path("data.ini"), "[data]\n"));
    EXPECT_EQ(take_flushed_folders(), std::vector<std::string>{dir_.string()});
}

}  // namespace
}  // namespace ritmo
