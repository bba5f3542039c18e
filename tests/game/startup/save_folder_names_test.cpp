// The save folder under a name beyond ASCII, as under a user name with accents: the
// start-up reads the file there, a damaged file is copied aside beside it, and a folder
// taken away during the run is made again. Every system spells such a name differently
// to its own file calls; the game's names are UTF-8 on all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/file_system.h"
#include "game/startup/save_file.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::number_in;
using testing::Scenario;

constexpr const char* stamp = "20240229-235959";

// Latin letters with accents, as in most user names, and letters no Western code page has.
const char* const folder_names[] = {"Jos\u00e9", "\u00d1and\u00fa M\u00fcller", "\u30e6\u30fc\u30b6\u30fc"};

std::string told(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStderr();
}

// The folder NAME inside the scenario's own, set as the save folder before the start-up.
std::string use_folder(const Scenario& s, const std::string& name) {
    const std::string folder = s.save_folder().path() + "/" + name;
    set_save_folder(folder);
    return folder;
}

std::string bytes_of(const std::string& name) { return read_whole_file(save_path(name)).value_or("(missing)"); }

IniDocument saved() { return IniDocument::parse(bytes_of("data.ini")); }

TEST(SaveFolderNames, TheStartUpReadsTheProgressThereAndKeepsIt) {
    for (const char* name : folder_names) {
        SCOPED_TRACE(name);
        Scenario s;
        use_folder(s, name);
        ASSERT_TRUE(write_file_atomic(save_path("data.ini"), "[data]\nglobal.lenguaje=2\n[space]\nglobal.winsp[01]=1\n"));
        EXPECT_EQ(told([&] { s.start("Valores"); }), "");
        EXPECT_EQ(s.g().lenguaje, 2);
        EXPECT_EQ(s.g().winsp[1], 1);
        const IniDocument d = saved();
        EXPECT_EQ(number_in(d, "space", "global.winsp[01]"), 1) << "the win is still in the file";
        EXPECT_EQ(number_in(d, "perfil", "global.sistemafps"), 60) << "and the keys it lacked were added";
    }
}

TEST(SaveFolderNames, DamagedFilesAreCopiedAsideUnderNamesOfTheirOwn) {
    const std::string copy = std::string("data.ini.bad-") + stamp;
    for (const char* name : folder_names) {
        SCOPED_TRACE(name);
        Scenario s;
        s.services().clock = std::make_unique<FixedClock>(stamp);
        use_folder(s, name);
        ASSERT_TRUE(write_file_atomic(save_path("data.ini"), "first junk"));
        const std::string first = told([&] { s.start("Valores"); });
        EXPECT_NE(first.find("a copy is kept"), std::string::npos) << first;
        EXPECT_EQ(first.find("made again"), std::string::npos) << "the folder was there all along: " << first;
        // The same second of the clock: the first copy's name is taken, so the second gets one of its own.
        ASSERT_TRUE(write_file_atomic(save_path("data.ini"), "second junk"));
        told([&] { load_save_file(s.world()); });
        EXPECT_EQ(bytes_of(copy), "first junk");
        EXPECT_EQ(bytes_of(copy + "-2"), "second junk");
        EXPECT_EQ(number_in(saved(), "perfil", "global.sistemafps"), 60) << "a save file again";
    }
}

TEST(SaveFolderNames, AFolderTakenAwayDuringTheRunIsMadeAgainWithEveryKey) {
    for (const char* name : folder_names) {
        SCOPED_TRACE(name);
        Scenario s;
        const std::string folder = use_folder(s, name);
        s.start("Valores");
        s.g().lenguaje = 2;
        save_language(s.world());
        std::error_code ec;
        std::filesystem::remove_all(file_system::native_path(folder), ec);
        ASSERT_FALSE(ec) << ec.message();
        const std::string message = told([&] { save_options(s.world()); });
        EXPECT_NE(message.find("made again"), std::string::npos) << message;
        EXPECT_NE(message.find(folder), std::string::npos) << message;
        EXPECT_EQ(number_in(saved(), "data", "global.lenguaje"), 2);
        EXPECT_EQ(told([&] { save_options(s.world()); }), "") << "said once, when it was made again";
    }
}

}  // namespace
}  // namespace ritmo
