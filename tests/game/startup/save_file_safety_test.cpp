// "data.ini" when it is not what the game wrote: another encoding, another program's
// file, something that is not a file at all, or a disk that takes no more. The player's
// progress is never lost: what cannot be used is kept, and what goes wrong is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sys/stat.h>

#include "game/startup/save_file.h"
#include "tests/game/startup/save_support.h"
#include "tests/support/file_size_limit.h"

namespace fs = std::filesystem;

namespace ritmo {
namespace {

using save_test::expected_keys;
using save_test::KeyRow;
using save_test::number_in;
using save_test::read_doc;
using save_test::write_text;
using testing::FileSizeLimit;
using testing::Scenario;

// With this text in the scenario's clock a copy's name is known beforehand:
// "data.ini.bad-20240229-235959". The tests look for exactly that name.
constexpr const char* stamp = "20240229-235959";
const std::string copy_name = std::string("data.ini.bad-") + stamp;

// Runs the action with stderr redirected and returns what it printed, so "" means the game stayed
// silent. The test library allows one capture at a time, so calls to this must not be nested.
std::string told(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return ::testing::internal::GetCapturedStderr();
}

// Counts newlines, not messages: text without a final newline gives 0. A result of 1 therefore
// means one finished line.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Lists the save folder itself, not its subfolders. Comparing the whole set catches a stray copy
// or a leftover temporary file under whatever name it has.
std::set<std::string> names_in(const Scenario& s) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(s.save_folder().path())) out.insert(e.path().filename().string());
    return out;
}

// A missing file gives "(missing)", so a comparison fails with a readable text instead of reading
// an empty optional.
std::string bytes_of(const Scenario& s, const std::string& name) {
    return read_whole_file(s.save_folder().file(name)).value_or("(missing)");
}

// Call this before the step that may make a copy; a copy named from another clock would not be
// found under copy_name.
void fix_clock(Scenario& s) { s.services().clock = std::make_unique<FixedClock>(stamp); }

// Writes the byte order mark, then two bytes per character: "A" becomes 41 00 when little-endian
// and 00 41 when big-endian. This holds for ASCII input alone, as the other byte is fixed at zero.
std::string utf16(const std::string& ascii, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

// Bytes of no format at all, the same in every run.
std::string junk(std::size_t n) {
    std::string out;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        // The unsigned product wraps at 32 bits, which is well defined, so the sequence is the
        // same on all platforms. The first step gives 3554416254.
        x = x * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of such a generator repeat after a short
        // period. For the first step, 3554416254 >> 24 is 211, the byte D3.
        out += static_cast<char>(x >> 24);
    }
    return out;
}

// A failed ASSERT leaves this helper and not the test that called it: the first missing key is
// reported and the caller goes on with its other checks.
void expect_every_key(const Scenario& s) {
    const IniDocument d = read_doc(s);
    for (const KeyRow& r : expected_keys()) ASSERT_TRUE(number_in(d, r.section, r.key).has_value()) << r.key;
}

TEST(SaveFileSafety, AFileTheGameCannotReadIsCopiedBeforeTheStartUpRewritesIt) {
    struct Case {
        const char* what;
        std::string bytes;
        double lenguaje, monedasxd;   // as loaded
        const char* why;              // in the message
    };
    // Both values differ from the default of 0, so the UTF-16 cases pass only if the text was
    // really decoded, not just copied aside and dropped.
    const std::string save = "[data]\r\nglobal.lenguaje=2\r\n[monedas]\r\nglobal.monedasxd=5\r\n";
    // The NUL runs are built with the count constructor, since a plain literal would end at its
    // first zero byte. The row with random bytes expects "NUL" as the reason, so it relies on
    // junk(4096) holding at least one zero byte.
    const Case cases[] = {
        {"UTF-16, as some editors save", utf16(save, true), 2, 5, "UTF-16"},
        {"UTF-16, big-endian", utf16(save, false), 2, 5, "UTF-16"},
        {"NUL bytes a crash left", "[data]\nglobal.lenguaje=1\n" + std::string(64, '\0'), 1, 0, "NUL"},
        {"random bytes", junk(4096), 0, 0, "NUL"},
        {"another program's file", "[window]\nwidth=800\n", 0, 0, "none of the game's keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        fix_clock(s);
        write_text(s, c.bytes);
        ::chmod(s.save_folder().file("data.ini").c_str(), 0600);
        // The start-up loads, copies and rewrites in one go, so the capture has to surround all of
        // it.
        const std::string message = told([&] { s.start("Valores"); });
        EXPECT_EQ(s.g().lenguaje, c.lenguaje);
        EXPECT_EQ(s.g().monedasxd, c.monedasxd);
        EXPECT_EQ(bytes_of(s, copy_name), c.bytes);
        // The file was set to 0600 before the start. A copy made with ordinary creation rights
        // would often be readable by others, and this comparison would show it.
        EXPECT_EQ(fs::status(s.save_folder().file(copy_name)).permissions() & fs::perms::all, fs::perms(0600))
            << "the copy is as private as the file";
        EXPECT_EQ(lines(message), 1) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
        EXPECT_NE(message.find(s.save_folder().file(copy_name)), std::string::npos) << message;
        expect_every_key(s);
        // What was loaded from the damaged file must also be what the rewrite stored, or the next
        // start would lose it.
        EXPECT_EQ(number_in(read_doc(s), "data", "global.lenguaje"), c.lenguaje);
    }
}

// The rewrite after a copy is a clean save file, so the next start reads it and copies
// nothing: the damage is kept once, in the copy, not again at every start and save.
TEST(SaveFileSafety, ADamagedFileIsCopiedOnceAndReadCleanAtTheNextStart) {
    const std::string save = "[data]\r\nglobal.lenguaje=2\r\n[monedas]\r\nglobal.monedasxd=5\r\n";
    struct Case { const char* what; std::string bytes; double lenguaje; };
    const Case cases[] = {
        {"a NUL byte", "[data]\nglobal.lenguaje=2\n[mine]\nnote=a" + std::string(1, '\0') + "b\n", 2},
        {"UTF-16", utf16(save, true), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario first;
        fix_clock(first);
        write_text(first, c.bytes);
        const std::string told_first = told([&] { first.start("Valores"); });
        EXPECT_EQ(lines(told_first), 1) << told_first;
        EXPECT_EQ(bytes_of(first, copy_name), c.bytes);
        const std::string clean = bytes_of(first, "data.ini");
        EXPECT_EQ(clean.find('\0'), std::string::npos);
        // rfind with position 0 looks at the start of the text alone: it returns 0 if the mark is
        // there and npos otherwise.
        EXPECT_NE(clean.rfind("\xFF\xFE", 0), 0u) << "UTF-8 now";
        // A save during the run copies nothing more either.
        first.g().lenguaje = c.lenguaje;
        EXPECT_EQ(told([&] { save_language(first.world()); }), "");

        // The next start, on the same folder.
        Scenario next;
        // Points the second scenario at the first one's folder. This has to come before its
        // start-up, which reads the file.
        set_save_folder(first.save_folder().path());
        fix_clock(next);
        EXPECT_EQ(told([&] { next.start("Valores"); }), "");
        EXPECT_EQ(next.g().lenguaje, c.lenguaje);
        // The clock shows the same second in both runs, so another copy would appear as a third
        // name ending in "-2".
        EXPECT_EQ(names_in(first), (std::set<std::string>{"data.ini", copy_name}));
    }
}

// The save folder taken away during the run (deleted, or a removable disk out and in
// again): the next save makes it again with every key the game holds, and says so.
TEST(SaveFileSafety, AVanishedSaveFolderIsMadeAgainWithEveryKey) {
    Scenario s;
    s.start("Valores");
    s.g().lenguaje = 2;
    save_language(s.world());
    // This value and the frame rate below are set in memory and not saved before the folder goes.
    // They can reach the new file only from the shared state.
    s.g().winsp[1] = 1;
    s.g().sistemafps = 30;
    fs::remove_all(s.save_folder().path());
    // The default is 1, so a 0 in the new file shows that the present value was written and not
    // the default.
    s.g().particulitas[0] = 0;
    const std::string message = told([&] { save_options(s.world()); });
    EXPECT_EQ(lines(message), 1) << message;
    EXPECT_NE(message.find("made again"), std::string::npos) << message;
    EXPECT_NE(message.find(s.save_folder().path()), std::string::npos) << message;
    expect_every_key(s);
    const IniDocument d = read_doc(s);
    EXPECT_EQ(number_in(d, "data", "global.lenguaje"), 2);
    EXPECT_EQ(number_in(d, "space", "global.winsp[01]"), 1);
    EXPECT_EQ(number_in(d, "perfil", "global.particulitas[00]"), 0);
    EXPECT_EQ(number_in(d, "perfil", "global.sistemafps"), 30);
    EXPECT_EQ(told([&] { save_options(s.world()); }), "") << "said once, when it was made again";
}

TEST(SaveFileSafety, AFileThatReadsAsASaveFileIsNotCopied) {
    // These texts mark the border of what counts as damage: nothing at all, blanks alone, a UTF-8
    // mark with CRLF and spaces, and a value that is not a number under a known key. None of them
    // may cause a message or a copy.
    for (const std::string text : {"", "\n \r\n\t\n", "[data]\nglobal.lenguaje=1\n",
                                   "\xEF\xBB\xBF[monedas]\r\n global.monedasxd = 7 \r\n",
                                   "[data]\nglobal.lenguaje=lots\n[brundle]\nglobal.winbr[01]=1\n"}) {
        Scenario s;
        write_text(s, text);
        EXPECT_EQ(told([&] { s.start("Valores"); }), "") << text;
        EXPECT_EQ(names_in(s), std::set<std::string>{"data.ini"}) << text;
    }
}

TEST(SaveFileSafety, ACopyNeverReplacesAnEarlierOne) {
    Scenario s;
    // Holding the clock still makes all three copies ask for the same name, which forces the "-2"
    // and "-3" endings.
    fix_clock(s);
    write_text(s, "first junk");
    told([&] { s.start("Valores"); });
    write_text(s, "second junk");
    // Loads again within the same run. The load before it had already rewritten the file as a save
    // file, so new junk has to be put there first.
    told([&] { load_save_file(s.world()); });
    write_text(s, "third junk");
    told([&] { load_save_file(s.world()); });
    EXPECT_EQ(bytes_of(s, copy_name), "first junk");
    EXPECT_EQ(bytes_of(s, copy_name + "-2"), "second junk");
    EXPECT_EQ(bytes_of(s, copy_name + "-3"), "third junk");
}

TEST(SaveFileSafety, WithoutACopyTheFileIsLeftAsItIs) {
    Scenario s;
    fix_clock(s);
    const std::string text = junk(4096);
    write_text(s, text);
    std::string message;
    {
        // 1024 bytes is less than the 4096 of the file, so the copy cannot be finished. The limit
        // ends with the block, before the checks read the folder.
        FileSizeLimit full_disk(1024);
        message = told([&] { s.start("Valores"); });
    }
    // With no copy to fall back on, the start-up must skip its usual rewrite, as that would
    // destroy the one set of bytes there is.
    EXPECT_EQ(bytes_of(s, "data.ini"), text);
    EXPECT_EQ(names_in(s), std::set<std::string>{"data.ini"}) << "no half copy either";
    EXPECT_NE(message.find("no copy"), std::string::npos) << message;
    EXPECT_EQ(s.g().particulitas[0], 1) << "the defaults";
}

TEST(SaveFileSafety, WhatIsNotAFileOrTooLargeGivesTheDefaultsAtOnceAndIsKept) {
    struct Case {
        const char* what;
        // Puts the obstacle at the given path before the start. An ASSERT inside it leaves the
        // lambda, not the test.
        std::function<void(const std::string&)> make;
        fs::file_type type;
        const char* why;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo,
         "not a regular file"},
        {"64 GB, sparse",
         [](const std::string& p) {
             std::ofstream(p) << "[data]\nglobal.lenguaje=2\n";
             // The file grows without data being written, so it need not fill the disk. The shift
             // is done in uintmax_t because 64 << 30 is 68719476736, too much for a 32-bit int.
             fs::resize_file(p, std::uintmax_t{64} << 30);
         },
         fs::file_type::regular, "larger than"},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, fs::file_type::directory,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        const std::string path = s.save_folder().file("data.ini");
        c.make(path);
        // One capture spans the start-up and a later save, so a warning repeated by the save would
        // show as a second line.
        const std::string message = told([&] {
            s.start("Valores");
            s.g().lenguaje = 1;
            save_language(s.world());
        });
        EXPECT_EQ(s.g().particulitas[0], 1);
        EXPECT_EQ(s.g().sistemafps, 60);
        EXPECT_EQ(s.g().monedasxd, 0);
        // symlink_status does not follow links, so the type is that of the entry itself and shows
        // whether something else was put in its place.
        EXPECT_EQ(fs::symlink_status(path).type(), c.type);
        if (c.type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), std::uintmax_t{64} << 30);
        }
        EXPECT_EQ(names_in(s), std::set<std::string>{"data.ini"});
        EXPECT_EQ(lines(message), 1) << "told once, not at every visit: " << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
}

TEST(SaveFileSafety, TheFirstFailedSaveIsToldAndTheOldFileKept) {
    Scenario s;
    s.start("Valores");
    const std::string before = bytes_of(s, "data.ini");
    s.g().monedasxd = 12;
    s.g().sonido[0] = 1;
    std::string message;
    {
        FileSizeLimit full_disk(1024);   // less than the file, more than the message
        // Three saves by two different writers fail in a row, yet one line is expected: the
        // warning belongs to the run of failures, not to the single call.
        message = told([&] {
            save_coins(s.world());
            save_options(s.world());
            save_coins(s.world());
        });
    }
    // The old bytes survive a write that broke off, so a save must not cut or overwrite the file
    // in place.
    EXPECT_EQ(bytes_of(s, "data.ini"), before);
    EXPECT_EQ(names_in(s), std::set<std::string>{"data.ini"});
    EXPECT_EQ(lines(message), 1) << message;
    EXPECT_NE(message.find("could not save"), std::string::npos) << message;
    // This is the system's own text for the error, so the message passes on the cause and not just
    // the failure.
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;

    // A save that works again says nothing.
    EXPECT_EQ(told([&] { save_coins(s.world()); }), "");
    // The 12 coins stayed in memory through the failed saves and reach the file with the first one
    // that works.
    EXPECT_EQ(number_in(read_doc(s), "monedas", "global.monedasxd"), 12);
}

TEST(SaveFileSafety, AFileSpoiltDuringTheRunIsCopiedBeforeAWriterStoresItsKey) {
    Scenario s;
    fix_clock(s);
    s.start("Valores");
    const std::string text = junk(300);
    // The start-up has already read a good file, so the damage can be noticed only if the writer
    // reads the file again before it stores its key.
    write_text(s, text);
    s.g().lenguaje = 2;
    const std::string message = told([&] { save_language(s.world()); });
    EXPECT_EQ(bytes_of(s, copy_name), text);
    // The key was stored after the copy was made, so the player's choice is not lost along with
    // the damaged text.
    EXPECT_EQ(number_in(read_doc(s), "data", "global.lenguaje"), 2);
    EXPECT_EQ(lines(message), 1) << message;
}

}  // namespace
}  // namespace ritmo
