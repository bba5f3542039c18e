// The save folder and the file helpers on Windows: names in UTF-8 through the wide calls,
// the folder under %APPDATA%, the atomic replace, and the names Windows keeps for itself.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "engine/io/file_system.h"
#include "engine/io/files.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace ritmo {
namespace {

// Runs the save-folder helpers against a real directory that SetUp makes for each test and
// TearDown removes. SetUp also points the save folder there, so a name resolved by save_path lands
// in the same directory that names() lists. Tests write through write_file_atomic or
// write_file_new, then check the text read back and the listing, where a leftover temporary file
// would show as an extra name. Paths pass from std::filesystem to the helpers as UTF-8 strings
// through utf8().
class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder name with letters beyond ASCII, as under a user name with accents.
        dir_ = fs::temp_directory_path() /
               file_system::native_path("ritmo-José-ñandú-" + std::to_string(GetCurrentProcessId()) + "-" + info->name());
        // Process ids are reused, so a run that ended before TearDown may have left a folder of
        // this name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        set_save_folder(utf8(dir_));
    }
    void TearDown() override {
        // The save folder setting outlives the fixture, so it is let go before its folder is
        // removed.
        set_save_folder("");
        // With an error_code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // On Windows path::string() converts to a narrow code page that may lack some letters, so
    // names are turned into UTF-8 here instead.
    static std::string utf8(const fs::path& p) { return file_system::utf8_name(p); }
    std::set<std::string> names() const {
        std::set<std::string> out;
        // Lists the top level only: a folder counts as one name, whatever it holds.
        for (const auto& e : fs::directory_iterator(dir_)) out.insert(utf8(e.path().filename()));
        return out;
    }

    fs::path dir_;
};

TEST_F(WindowsFiles, DefaultFolderIsRitmoInTheRoamingAppData) {
    set_save_folder("");
    PWSTR roaming = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)));
    const fs::path expect = fs::path(roaming) / "ritmo";
    // The shell allocates this string and its caller frees it; expect holds its own copy by now.
    CoTaskMemFree(roaming);
    EXPECT_EQ(save_folder(), utf8(expect));
}

TEST_F(WindowsFiles, NewFileAndReplaceUnderANonAsciiFolder) {
    // save_path makes the folder part of the name as well, before anything is written.
    const std::string path = save_path("niveles/añadido.ini");
    EXPECT_TRUE(fs::is_directory(dir_ / L"niveles"));
    ASSERT_TRUE(write_file_atomic(path, "first"));
    EXPECT_EQ(read_whole_file(path), "first");
    ASSERT_TRUE(write_file_atomic(path, "second, longer"));
    EXPECT_EQ(read_whole_file(path), "second, longer");
    EXPECT_TRUE(file_exists("niveles/añadido.ini"));
    // One entry after two writes: the second replaced the first, and no temporary file stayed
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / L"niveles"), fs::directory_iterator()), 1);
    EXPECT_TRUE(file_delete("niveles/añadido.ini"));
    EXPECT_FALSE(file_exists("niveles/añadido.ini"));
}

TEST_F(WindowsFiles, ASuccessfulWriteRemovesTemporaryFilesACrashLeft) {
    // Names a killed write leaves: of older builds, and of a process id that no process has
    // (Windows gives ids that are multiples of four).
    const std::string alive = std::to_string(GetCurrentProcessId());
    for (const std::string& name : {"data.ini.tmp-0123456789ab"s, "data.ini.tmp-2147483647-00c0ffee"s}) {
        ASSERT_TRUE(write_file_new(save_path(name), "half a fi", 0600));
    }
    // Each name misses on one point: another file's name, the id of this running process, a suffix
    // in neither temporary form.
    const std::set<std::string> kept = {"other.ini.tmp-0123456789ab", "data.ini.tmp-" + alive + "-00c0ffee",
                                        "data.ini.tmp-notours"};
    for (const std::string& name : kept) ASSERT_TRUE(write_file_new(save_path(name), "keep", 0600));
    ASSERT_TRUE(write_file_atomic(save_path("data.ini"), "whole"));
    std::set<std::string> expect = kept;
    expect.insert("data.ini");
    EXPECT_EQ(names(), expect);
}

TEST_F(WindowsFiles, AFolderThatCannotBeMadeIsReported) {
    ASSERT_TRUE(write_file_atomic(save_path("blocker"), "old contents"));
    std::string why;
    // The parent of this path is a file, so no folder can be made there.
    EXPECT_FALSE(write_file_atomic(utf8(dir_ / "blocker" / "data.ini"), "new", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(read_whole_file(save_path("blocker")), "old contents");
    // Now the target itself is a folder with contents, which a file cannot replace.
    fs::create_directories(dir_ / "data.ini" / "inside");
    why.clear();
    EXPECT_FALSE(write_file_atomic(save_path("data.ini"), "new", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(names(), (std::set<std::string>{"blocker", "data.ini"}));
}

// Windows has no file modes; a read-only file is its nearest, and it is kept as it is.
TEST_F(WindowsFiles, AReadOnlyFileIsReportedAndKept) {
    const std::string path = save_path("data.ini");
    ASSERT_TRUE(write_file_new(path, "kept", 0400));
    std::string why;
    EXPECT_FALSE(write_file_atomic(path, "new", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(read_whole_file(path), "kept");
    EXPECT_EQ(names(), std::set<std::string>{"data.ini"}) << "no temporary file left";
    // Windows can refuse to delete a read-only file, so the attribute is cleared for TearDown.
    SetFileAttributesW((dir_ / L"data.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, NamesWindowsKeepsAreNeverWritten) {
    struct Case {
        const char* name;
        bool reserved;
    };
    // A device name counts in either letter case, with an extension, with a space before the dot,
    // and as a folder midway. A final dot or space is refused too, since Windows drops it and
    // would open data.ini. COM0 and LPT10 fall outside the digits 1 to 9.
    for (auto [name, reserved] : {Case{"CON", true}, {"con.ini", true}, {"Lpt3", true}, {"COM1.txt", true},
                                  {"nul .ini", true}, {"data.ini.", true}, {"data.ini ", true}, {"sub/aux/x.ini", true},
                                  {"data.ini", false}, {"console.ini", false}, {"COM0", false}, {"LPT10", false},
                                  {"com.ini", false}}) {
        // Joined as text, not through save_path, which can make folders: the listing must be empty
        // at the end.
        const std::string path = utf8(dir_) + "\\" + name;
        EXPECT_EQ(file_system::reserved_name(path), reserved) << name;
        if (!reserved) continue;
        std::string why;
        EXPECT_FALSE(write_file_atomic(path, "x", &why)) << name;
        EXPECT_NE(why.find("Windows"), std::string::npos) << why;
        EXPECT_FALSE(read_whole_file(path).has_value()) << name;
        EXPECT_FALSE(write_file_new(path, "x", 0600)) << name;
    }
    EXPECT_FALSE(file_system::reserved_name("C:\\Users\\x\\AppData\\Roaming\\ritmo\\data.ini"));
    EXPECT_FALSE(file_system::reserved_name("\\\\?\\C:\\ritmo\\data.ini"));
    EXPECT_TRUE(names().empty());
}

TEST_F(WindowsFiles, FolderPartTakesEitherSlash) {
    EXPECT_EQ(filename_path("levels\\3.ini"), "levels\\");
    // The cut comes after the last slash of either kind, and both slashes stay as written.
    EXPECT_EQ(filename_path("C:\\a/b.ini"), "C:\\a/");
    EXPECT_EQ(filename_path("3.ini"), "");
}

}  // namespace
}  // namespace ritmo

#endif  // _WIN32
