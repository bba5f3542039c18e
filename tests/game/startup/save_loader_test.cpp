// The start-up's load of "data.ini": partial files, unknown keys, damaged files and the
// frame-rate setting.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/real.h"
#include "game/startup/save_file.h"
#include "game/state/run_state.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::expected_keys;
using save_test::KeyRow;
using save_test::number_in;
using save_test::read_doc;
using save_test::write_text;
using testing::Scenario;

// Counts the keys of all sections, those unknown to the game included, so a key that was added or
// dropped by mistake changes the total.
std::size_t key_count(const IniDocument& d) {
    std::size_t n = 0;
    for (const std::string& sec : d.sections()) n += d.keys(sec).size();
    return n;
}

TEST(SaveLoader, PresentValuesAndUnknownKeysSurviveAndMissingKeysAreAdded) {
    Scenario s;
    // The text mixes known keys, a completion-only key and a foreign section, and leaves most
    // known keys out, so one start shows keeping and filling in together.
    write_text(s,
               "[monedas]\n"
               "global.monedasxd=70\n"
               "global.moneda03=3\n"
               "[brundle]\n"
               "global.winderstered=1\n"
               "global.winbr[01]=1\n"
               "[perfil]\n"
               "global.cubosnew[00]=1000\n"
               "global.swingnew[00]=9\n"
               "[mine]\n"
               "note=kept\n");
    s.start("Valores");

    // In memory: the file's values; the coin count is not capped here.
    EXPECT_EQ(s.g().monedasxd, 70);
    EXPECT_EQ(s.g().moneda03, 3);
    // This key shares its section with the completion-only one and is loaded, so it is the key
    // that is passed over, not the section.
    EXPECT_EQ(s.g().winbr[1], 1);
    EXPECT_EQ(s.g().cubosnew[0], 1000);
    EXPECT_EQ(s.g().swingnew[0], 9);
    EXPECT_EQ(s.g().winderstered, 0) << "nothing reads the completion-only key back";

    const IniDocument d = read_doc(s);
    EXPECT_EQ(number_in(d, "monedas", "global.monedasxd"), 70);
    // The 1 is still in the file although memory holds 0: the write-back must not store the unread
    // value over it.
    EXPECT_EQ(number_in(d, "brundle", "global.winderstered"), 1);
    EXPECT_EQ(d.raw("mine", "note"), "kept");
    EXPECT_EQ(number_in(d, "perfil", "global.cubosnew[00]"), 1000);
    EXPECT_EQ(number_in(d, "perfil", "global.color[02]"), 22) << "a missing key gains its default";
    // 174 keys belong to the table. The other two are global.winderstered and the note in [mine],
    // which came with the file.
    EXPECT_EQ(key_count(d), 174u + 2u);
}

TEST(SaveLoader, SavedChoicesAreInForceAfterTheStartUp) {
    // The start-up's timer runs after the loader and must leave the loaded values alone.
    Scenario s;
    write_text(s,
               "[perfil]\n"
               "global.cubosnew[00]=12\nglobal.navesnew[00]=3\nglobal.ufosnew[00]=4\n"
               "global.ballsnew[00]=5\nglobal.wavesnew[00]=6\nglobal.swingnew[00]=7\n"
               "global.sistemafps=30\n"
               "[monedas]\nglobal.monedasxd=9\nglobal.monedasdo=8\n"
               "[story]\nglobal.story[01]=0\n");
    s.start("Valores");
    // Checks made right after the start would pass even if the timer overwrote the values later,
    // so the run goes on until it has fired.
    s.step(202);
    const Globals& g = s.g();
    EXPECT_EQ(g.cubosnew[0], 12);
    EXPECT_EQ(g.navesnew[0], 3);
    EXPECT_EQ(g.ufosnew[0], 4);
    EXPECT_EQ(g.ballsnew[0], 5);
    EXPECT_EQ(g.wavesnew[0], 6);
    EXPECT_EQ(g.swingnew[0], 7);
    EXPECT_EQ(g.sistemafps, 30);
    EXPECT_EQ(g.monedasxd, 9);
    EXPECT_EQ(g.monedasdo, 8);
    // Zero is also what an untouched number would hold, but here the start-up object sets another
    // value first, so 0 can come only from the file.
    EXPECT_EQ(g.story[1], 0) << "the start-up object's first value gives way to the file's";
}

TEST(SaveLoader, AnOddFrameRateStaysInTheFileButPlaysAt60) {
    // The values cover a plausible but unsupported rate, zero, a negative and a huge one. Zero and
    // negatives matter most, since a step rate taken from them directly would be useless.
    for (double saved : {45.0, 0.0, -30.0, 1e9}) {
        Scenario s;
        write_text(s, "[perfil]\nglobal.sistemafps=" + format_real(saved) + "\n");
        s.start("Valores");
        // The setting keeps the odd number in memory too. The fall-back to 60 happens where the
        // rate is used, which is why later saves do not alter the player's value.
        EXPECT_EQ(s.g().sistemafps, saved);
        // at_rate picks its first value at 60 steps per second and its second at 30, so 1 means
        // the game plays at 60.
        EXPECT_EQ(at_rate(s.g(), 1, 2), 1) << "plays at 60 with " << saved;
        EXPECT_EQ(play_steps_per_second(s.g()), 60);
        EXPECT_EQ(number_in(read_doc(s), "perfil", "global.sistemafps"), saved);
    }
}

TEST(SaveLoader, ARunLevelFrameRateSetsThePlayRateButNeitherTheSettingNorTheFile) {
    struct Case { int run; double saved, picked; };
    // The run's rate differs from the saved one in both rows, so a mix-up of the two shows. The
    // picked rate differs from the saved one as well, which proves that it was stored.
    for (auto [run, saved, picked] : {Case{30, 60, 30}, {60, 30, 60}}) {
        SCOPED_TRACE(run);
        Scenario s(1, run);
        write_text(s, "[perfil]\nglobal.sistemafps=" + format_real(saved) + "\n");
        s.start("Valores");
        EXPECT_EQ(s.g().sistemafps, saved) << "the player's setting";
        EXPECT_EQ(play_steps_per_second(s.g()), run);
        // With a run at 30 the second value, 2, is picked even though the setting says 60.
        EXPECT_EQ(at_rate(s.g(), 1, 2), run == 30 ? 2 : 1);
        EXPECT_EQ(number_in(read_doc(s), "perfil", "global.sistemafps"), saved);

        save_options(s.world());   // the options store the frame rate with their other keys
        EXPECT_EQ(number_in(read_doc(s), "perfil", "global.sistemafps"), saved);
        // The pick equals the rate of the run. It must still be stored as the player's choice and
        // not be taken for the run's own override.
        s.g().sistemafps = picked;   // a choice the player makes in the options
        save_options(s.world());
        EXPECT_EQ(number_in(read_doc(s), "perfil", "global.sistemafps"), picked);
        EXPECT_EQ(play_steps_per_second(s.g()), run) << "for the rest of this run";
    }
}

// Damaged files: whatever can be read is read and kept, the rest takes its default, and
// the write-back leaves the full key set.
struct Damaged {
    const char* name;
    std::string text;
    double monedasxd;   // as loaded
    double lenguaje;
};

std::string with_nul(std::string s) {
    // The length of 4 is given because the text starts with a zero byte and would otherwise count
    // as empty. The input must contain "JUNK": without it find returns npos and insert throws.
    s.insert(s.find("JUNK"), std::string("\0\x01\xff\xfe", 4));
    return s;
}

TEST(SaveLoader, DamagedFilesReadAsFarAsTheyCan) {
    // The numbers are what must be loaded. With the duplicate key 1 is read first and 8 replaces
    // it; "1x" counts as no number at all, not as 1; and the cut key "global.lengu" matches
    // nothing, so the language stays 0.
    const Damaged cases[] = {
        {"binary junk", with_nul("\x89PNG\r\n\x1a\nJUNK\n[monedas]\nglobal.monedasxd=5\n[data]\nglobal.lenguaje=2\n"), 5, 2},
        {"truncated last line", "[data]\nglobal.lenguaje=1\n[monedas]\nglobal.monedasxd=4", 4, 1},
        {"line cut inside a key", "[monedas]\nglobal.monedasxd=6\n[data]\nglobal.lengu", 6, 0},
        {"header cut short", "[monedas]\nglobal.monedasxd=3\n[dat", 3, 0},
        {"section without keys", "[data]\n[monedas]\nglobal.monedasxd=2\n", 2, 0},
        {"duplicate keys: the last wins", "[monedas]\nglobal.monedasxd=1\nglobal.monedasxd=8\n", 8, 0},
        {"key without a value", "[monedas]\nglobal.monedasxd=\n[data]\nglobal.lenguaje=2\n", 0, 2},
        {"key without '='", "[monedas]\nglobal.monedasxd\n[data]\nglobal.lenguaje=2\n", 0, 2},
        {"not a number", "[monedas]\nglobal.monedasxd=lots\n[data]\nglobal.lenguaje=1x\n", 0, 0},
        {"CRLF and blanks", "\xEF\xBB\xBF[monedas]\r\n  global.monedasxd = 7 \r\n", 7, 0},
        {"empty file", "", 0, 0},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        write_text(s, c.text);
        s.start("Valores");
        EXPECT_EQ(s.g().monedasxd, c.monedasxd);
        EXPECT_EQ(s.g().lenguaje, c.lenguaje);
        // No row sets the frame rate, so damage elsewhere in the file must leave its default of 60
        // in force.
        EXPECT_EQ(s.g().sistemafps, 60);

        const IniDocument d = read_doc(s);
        for (const KeyRow& r : expected_keys())
            ASSERT_TRUE(number_in(d, r.section, r.key).has_value()) << r.key;
        // For a value such as "lots" this means the file now says 0: the default that was loaded
        // takes the place of the unreadable text.
        EXPECT_EQ(number_in(d, "monedas", "global.monedasxd"), c.monedasxd);
        EXPECT_EQ(number_in(d, "data", "global.lenguaje"), c.lenguaje);

        // A second start reads what the first wrote, to the same values.
        Scenario again;
        // The second scenario has a folder of its own, so the bytes are carried over. The
        // dereference relies on the first start having left a readable file.
        write_text(again, *read_whole_file(s.save_folder().file("data.ini")));
        again.start("Valores");
        EXPECT_EQ(again.g().monedasxd, c.monedasxd);
        EXPECT_EQ(again.g().lenguaje, c.lenguaje);
    }
}

TEST(SaveLoader, ValuesOutOfRangeAreKeptAsTheyAre) {
    Scenario s;
    write_text(s, "[perfil]\nglobal.cubosnew[00]=-7\nglobal.sonido[00]=0.25\n[aventura]\nglobal.winner3[05]=9\n");
    s.start("Valores");
    // The loader does not clamp: -7 reaches the game as it is, so code that uses such a value as
    // an index has to check it.
    EXPECT_EQ(s.g().cubosnew[0], -7);
    EXPECT_EQ(s.g().sonido[0], 0.25);
    EXPECT_EQ(s.g().winner3[5], 9);
    const IniDocument d = read_doc(s);
    // Compares the stored text and not the number, so a change of format such as "9.0" for "9"
    // would show here.
    EXPECT_EQ(d.raw("perfil", "global.sonido[00]"), "0.25");
    EXPECT_EQ(d.raw("aventura", "global.winner3[05]"), "9");
}

TEST(SaveLoader, AFileInTheWayOfTheSaveFolderIsNoCrash) {
    // A folder named like the file cannot be read or replaced: defaults, and no write.
    Scenario s;
    std::filesystem::create_directory(s.save_folder().file("data.ini"));
    s.start("Valores");
    // This default is 1 and not 0, so the check tells loaded defaults from a state that was merely
    // zeroed.
    EXPECT_EQ(s.g().particulitas[0], 1);
    EXPECT_TRUE(std::filesystem::is_directory(s.save_folder().file("data.ini")));
}

}  // namespace
}  // namespace ritmo
