// The open / read / write / close cycle on real files, each test in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "tests/support/file_size_limit.h"

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace ritmo {
namespace {

// Runs IniFile against real files on disk: a test usually puts bytes into a file, opens it, reads
// or changes keys, closes it, then compares the bytes left behind or what a second IniFile reads
// from them. SetUp gives each test an emptied folder and makes it the save folder, so the bare
// names passed to open meet the files that put and contents reach through dir_. That setting lives
// outside the fixture, so TearDown resets it before removing the folder.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the test name does
        // so within one process. remove_all then clears what a run that never reached TearDown may
        // have left under the same name.
        dir_ = fs::temp_directory_path() / ("ritmo-ini-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        set_save_folder(dir_.string());
    }
    void TearDown() override {
        set_save_folder("");
        // With an error_code, a failed removal is reported in ec instead of thrown, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Binary mode keeps line ends and NUL bytes as given. The stream is a temporary, closed at the
    // end of the statement, so the bytes are on file before the test opens it.
    void put(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // An absent file gives "(missing)", which keeps it distinct from an empty one.
    std::string contents(const std::string& name) { return read_whole_file((dir_ / name).string()).value_or("(missing)"); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
};

using testing::FileSizeLimit;

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsWrittenOnClose) {
    IniFile f;
    // False says that no file was there, yet the visit is open: the writes below are held and
    // close creates the file.
    EXPECT_FALSE(f.open("data.ini"));
    EXPECT_EQ(f.read_real("vantor", "fps", 60), 60);
    EXPECT_EQ(f.read_string("vantor", "name", "none"), "none");
    EXPECT_FALSE(fs::exists(dir_ / "data.ini"));   // reading alone writes nothing
    f.write_real("vantor", "fps", 30);
    f.write_string("vantor", "name", "Ana");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(contents("data.ini"), "[vantor]\nfps=30\nname=Ana\n");

    IniFile g;
    EXPECT_TRUE(g.open("data.ini"));
    EXPECT_EQ(g.read_real("vantor", "fps", 60), 30);
    EXPECT_EQ(g.read_string("vantor", "name", ""), "Ana");
}

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile) {
    // 1/3 and -0.1 have no exact binary form and 5e-324 is the smallest positive double. They are
    // compared with EXPECT_EQ below, so the stored text must carry enough digits to give back the
    // same double.
    const double reals[] = {60, 0.25, 1.0 / 3.0, -0.1, 1e100, 5e-324};
    // Apart from the first, these could be altered by a bare key=value line: a line break would
    // split it, and outer spaces, backslashes or quotes could be lost.
    const std::string texts[] = {"plain", "two\nlines", "  spaced ", "[looks like a section]", "a\\b", "\"q\""};
    {
        IniFile f;
        f.open("levels.ini");
        for (std::size_t i = 0; i < std::size(reals); ++i) f.write_real("r", "global.winner[0" + std::to_string(i) + "]", reals[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) f.write_string("t", "k" + std::to_string(i), texts[i]);
        ASSERT_TRUE(f.close());
    }
    IniFile f;
    ASSERT_TRUE(f.open("levels.ini"));
    EXPECT_EQ(f.document().sections(), (std::vector<std::string>{"r", "t"}));
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        EXPECT_EQ(f.read_real("r", "global.winner[0" + std::to_string(i) + "]", -1), reals[i]);
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(f.read_string("t", "k" + std::to_string(i), ""), texts[i]);
}

TEST_F(IniFileTest, NumbersWrittenAsTextReadAsNumbers) {
    put("datos.ini", "[d]\nhalf=0.5\nquoted=\"2\"\nword=abc\nempty=\nmixed=3 lives\nold=60.000000\n");
    IniFile f;
    f.open("datos.ini");
    struct Case {
        const char* key;
        double v;
    };
    // The whole text must be a number, once its quotes are off: "2" reads as 2, while "3 lives"
    // gives the default -1 and not 3.
    for (auto [key, v] : {Case{"half", 0.5}, {"quoted", 2}, {"word", -1}, {"empty", -1}, {"mixed", -1},
                          {"old", 60}, {"missing", -1}}) {
        EXPECT_EQ(f.read_real("d", key, -1), v) << key;
    }
    EXPECT_EQ(f.read_string("d", "half", "x"), "0.5");
}

TEST_F(IniFileTest, ADuplicatedKeyWithJunkInItsLaterCopyStillReadsItsNumber) {
    // A file damaged into two copies of a key must not lose the readable one.
    put("data.ini", "[m]\ncoins=70\ncoins=7\x01x\nlevel=3\nlevel=4\nword=a\nword=b\n");
    IniFile f;
    f.open("data.ini");
    struct Case {
        const char* key;
        double v;
    };
    // The latest copy that is a number wins: coins skips its damaged second copy and gives 70,
    // level has two good ones and gives 4, and word has none, so the default comes back.
    for (auto [key, v] : {Case{"coins", 70}, {"level", 4}, {"word", -1}}) EXPECT_EQ(f.read_real("m", key, -1), v) << key;
    EXPECT_EQ(f.read_string("m", "word", ""), "b") << "text keeps the later copy";
    // Once written, the key has one value again.
    f.write_real("m", "coins", 71);
    f.close();
    IniFile again;
    again.open("data.ini");
    EXPECT_EQ(again.read_real("m", "coins", -1), 71);
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElse) {
    const std::string text =
        "; from an older version\n[vantor]\nglobal.winner[01]=1\nunknown=keep\n[other]\nz=9\na=1\n";
    put("data.ini", text);
    IniFile f;
    f.open("data.ini");
    // An existing key is replaced where it stands; the new one on the next line goes to the end of
    // its own section, before [other], not to the end of the file.
    f.write_real("vantor", "global.winner[01]", 2);
    f.write_real("vantor", "global.winner[02]", 1);
    ASSERT_TRUE(f.close());
    EXPECT_EQ(contents("data.ini"),
              "; from an older version\n[vantor]\nglobal.winner[01]=2\nunknown=keep\nglobal.winner[02]=1\n"
              "[other]\nz=9\na=1\n");
}

TEST_F(IniFileTest, ADamagedFileKeepsItsReadableKeysAfterAWrite) {
    // What a crash, a bad copy or a disk error can leave: binary junk, NUL bytes, CRLF in
    // one half, a header without its ']' and a last line cut in the middle.
    const std::string damaged =
        "\xEF\xBB\xBF[vantor]\r\n"
        "global.winner[01]=1\r\n"
        "\x00\x00\x00\x00\x7f\xff\xfe garbage \x01\x02\r\n"s
        "global.winner[02]=3\n"
        "\x89PNG\x1a\n\x00\x00\x00\rIHDR\n"s
        "name=\"Ana\"\n"
        "[levels\n"
        "3=done\n"
        "[progress]\n"
        "coins=12\n"
        "stars=4";
    // The s suffix covers the whole run of joined literals, so the text keeps its NUL bytes;
    // without it the string would stop at the first one.
    put("data.ini", damaged);
    IniFile f;
    ASSERT_TRUE(f.open("data.ini"));
    f.write_real("progress", "stars", 5);
    ASSERT_TRUE(f.close());

    IniFile g;
    g.open("data.ini");
    // Found only if the byte order mark before [vantor] does not hide the header; the next key
    // also needs the section to outlast the junk line.
    EXPECT_EQ(g.read_real("vantor", "global.winner[01]", 0), 1);
    EXPECT_EQ(g.read_real("vantor", "global.winner[02]", 0), 3);
    EXPECT_EQ(g.read_string("vantor", "name", ""), "Ana");
    EXPECT_EQ(g.read_string("levels", "3", ""), "done");
    EXPECT_EQ(g.read_real("progress", "coins", 0), 12);
    EXPECT_EQ(g.read_real("progress", "stars", 0), 5);
}

TEST_F(IniFileTest, NothingChangedWritesNothing) {
    put("data.ini", "[a]  \n k = 1 \n");
    IniFile f;
    f.open("data.ini");
    // The stored line has spaces around its parts, so it is the value that is compared, not the
    // line's bytes.
    f.write_real("a", "k", 1);   // same value as stored
    f.delete_key("a", "nope");
    f.delete_section("nope");
    f.write_string("a]", "k", "refused");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(contents("data.ini"), "[a]  \n k = 1 \n");
}

TEST_F(IniFileTest, ChangesThatGiveBackTheFileLeaveItInPlace) {
    const std::string text = "[a]\nx=1\nk=2\n";
    struct Case {
        const char* what;
        std::function<void(IniFile&)> change;
    };
    // k is the last key of its section, so writing it again puts it back in the same place and the
    // text comes out equal.
    const Case cases[] = {
        {"the last key deleted and written again", [](IniFile& f) { f.delete_key("a", "k"), f.write_real("a", "k", 2); }},
        {"a value changed and changed back", [](IniFile& f) { f.write_real("a", "x", 5), f.write_real("a", "x", 1); }},
        {"the document handed out", [](IniFile& f) { f.document(); }},
    };
    // Renaming a new file over the old one gives the name another inode even when the bytes are
    // equal, which comparing contents would not show.
    auto inode = [&] {
        struct stat st {};
        return ::stat((dir_ / "data.ini").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    for (const Case& c : cases) {
        put("data.ini", text);
        const auto before = inode();
        IniFile f;
        f.open("data.ini", IniFile::Access::update);
        c.change(f);
        EXPECT_TRUE(f.close()) << c.what;
        EXPECT_EQ(inode(), before) << c.what << ": the file was replaced";
        EXPECT_EQ(contents("data.ini"), text) << c.what;
    }
    // Written by another program after the open: the visit's own bytes replace it, as
    // any visit with changes does.
    put("data.ini", text);
    IniFile f;
    f.open("data.ini");
    // Handing out the document counts as a possible change. At close the visit's text is held
    // against what is on disk by then, x=9, so it is written.
    f.document();
    put("data.ini", "[a]\nx=9\n");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(contents("data.ini"), text);
}

TEST_F(IniFileTest, DeletesAndQueries) {
    put("data.ini", "[a]\nx=1\ny=2\n[b]\nk=v\n");
    IniFile f;
    f.open("data.ini");
    EXPECT_TRUE(f.key_exists("a", "x"));
    EXPECT_TRUE(f.section_exists("b"));
    f.delete_key("a", "x");
    f.delete_section("b");
    EXPECT_FALSE(f.key_exists("a", "x"));
    EXPECT_FALSE(f.section_exists("b"));
    ASSERT_TRUE(f.close());
    EXPECT_EQ(contents("data.ini"), "[a]\ny=2\n");
}

TEST_F(IniFileTest, ReopeningClosesTheFirstFileWithItsChanges) {
    IniFile f;
    f.open("a.ini");
    f.write_real("s", "k", 1);
    // The second open does the first file's close, and k must not carry over into the new
    // document.
    f.open("b.ini");
    EXPECT_EQ(contents("a.ini"), "[s]\nk=1\n");
    EXPECT_FALSE(f.key_exists("s", "k"));
}

TEST_F(IniFileTest, LeavingScopeWritesPendingChanges) {
    {
        // There is no call to close here, so the destructor has to write the file.
        IniFile f;
        f.open("a.ini");
        f.write_string("s", "k", "v");
    }
    EXPECT_EQ(contents("a.ini"), "[s]\nk=v\n");
}

TEST_F(IniFileTest, AFailedCloseKeepsThePreviousFile) {
    const std::string old = "[a]\nk=old\n";
    put("data.ini", old);
    IniFile f;
    f.open("data.ini");
    // 4096 bytes cannot fit under the 64-byte limit, so the write fails, while the old file of 10
    // bytes lies well below it.
    f.write_string("a", "k", std::string(4096, 'n'));
    bool closed;
    {
        FileSizeLimit limit(64);
        closed = f.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(f.error(), "File too large");
    EXPECT_EQ(contents("data.ini"), old);
    EXPECT_EQ(entries(), 1u);   // the temporary file is gone too
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplaced) {
    fs::create_directories(dir_ / "data.ini" / "inside");
    IniFile f;
    // True means that something bears the name, not that it could be read: here it is a directory,
    // so reads give defaults and close refuses to write.
    EXPECT_TRUE(f.open("data.ini"));
    EXPECT_EQ(f.read_real("a", "k", 7), 7);
    f.write_real("a", "k", 1);
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(fs::is_directory(dir_ / "data.ini" / "inside"));
}

TEST_F(IniFileTest, APipeOrAHugeFileReadsAsEmptyAtOnceAndIsKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
        const char* why;
    };
    const Case cases[] = {
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo,
         "not a regular file"},
        {"64 GB, sparse",
         [](const fs::path& p) {
             // The key at the start tells a refused file from a partly read one: reading just the
             // beginning would give 3 instead of the default 7.
             std::ofstream(p) << "[a]\nk=3\n";
             fs::resize_file(p, std::uintmax_t{64} << 30);
         },
         fs::file_type::regular, "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        const fs::path p = dir_ / "data.ini";
        // A failed ASSERT inside make returns from the lambda alone, so the checks below still
        // run.
        c.make(p);
        IniFile f;
        // Opening a pipe for reading normally blocks until a writer comes, so a hang here means
        // the file type was not checked in time.
        EXPECT_TRUE(f.open("data.ini")) << c.what;
        EXPECT_EQ(f.read_real("a", "k", 7), 7) << c.what;
        EXPECT_EQ(f.error(), c.why);
        f.write_real("a", "k", 1);
        EXPECT_FALSE(f.close()) << c.what;
        EXPECT_EQ(f.error(), c.why);
        EXPECT_EQ(fs::symlink_status(p).type(), c.type) << c.what;
        EXPECT_EQ(entries(), 1u) << c.what;
        // Frees the name for the next case; mkfifo would fail on an existing one.
        fs::remove(p);
    }
}

TEST_F(IniFileTest, WithoutAnOpenFileReadsGiveDefaultsAndWritesAreIgnored) {
    IniFile f;
    // The value is dropped, not held for a later open, so the read gives its default 3.
    f.write_real("a", "k", 1);
    EXPECT_EQ(f.read_real("a", "k", 3), 3);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(entries(), 0u);
}

}  // namespace
}  // namespace ritmo
