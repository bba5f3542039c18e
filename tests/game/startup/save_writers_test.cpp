// The writers other than the loader: each stores only its own keys, from the shared state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "game/startup/save_file.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::expected_keys;
using save_test::KeyRow;
using save_test::number_in;
using save_test::read_doc;
using save_test::write_text;
using testing::Scenario;

constexpr double in_file = 7;     // every key of the file before the writer runs
constexpr double in_memory = 9;   // every saved global when the writer runs

// A scenario past its start-up, with a full file of 7s (and a key of someone else's) on
// disk and every saved global at 9 in memory.
void prepare(Scenario& s) {
    s.start("Valores");
    write_text(s, save_test::full_file(in_file) + "[brundle]\nglobal.winderstered=1\n[mine]\nnote=kept\n");
    s.g().visit_saved([](std::string_view, const std::string&, double& v, double) { v = in_memory; });
    s.g().winderstered = s.g().winnerlullaby = in_memory;
}

struct WriterCase {
    const char* name;
    std::function<void(World&)> write;
    std::set<std::string> keys;   // the keys it owns
};

std::set<std::string> coin_keys() {
    std::set<std::string> k = {"global.monedasxd", "global.monedasdo"};
    for (int i = 1; i <= 50; ++i) {
        k.insert("global.moneda" + save_test::padded(i, 2));
        k.insert("global.monedado" + save_test::padded(i, 2));
    }
    return k;
}

TEST(SaveWriters, EachWriterChangesOnlyItsOwnKeys) {
    const WriterCase cases[] = {
        {"coins", save_coins, coin_keys()},
        {"icon kit", save_icon_choices,
         {"global.cubosnew[00]", "global.navesnew[00]", "global.ufosnew[00]", "global.ballsnew[00]",
          "global.wavesnew[00]", "global.swingnew[00]"}},
        {"options", save_options,
         {"global.sonido[00]", "global.pobre[00]", "global.particulitas[00]", "global.quillon[00]",
          "global.dash[00]", "global.rtx[00]", "global.sistemafps"}},
        {"language", save_language, {"global.lenguaje"}},
        {"story title, clip 4", [](World& w) { save_clip(w, 4); }, {"global.clip[4]"}},
        {"completion of a QL level",
         [](World& w) {
             const Globals& g = globals_of(w);
             save_completion(w, {g.key_winql(1), g.key_winnerlullaby()});
         },
         {"global.winql[01]", "global.winnerlullaby"}},
        {"completion of the hard adventure level",
         [](World& w) { save_completion(w, {}, {globals_of(w).key_winnertelvan()}); },
         {"global.winnertelvan"}},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        prepare(s);
        c.write(s.world());
        const IniDocument d = read_doc(s);
        for (const KeyRow& r : expected_keys()) {
            const double want = c.keys.count(r.key) ? in_memory : in_file;
            EXPECT_EQ(number_in(d, r.section, r.key), want) << r.key;
        }
        EXPECT_EQ(d.raw("mine", "note"), "kept");
        if (!c.keys.count("global.winnerlullaby")) {
            EXPECT_FALSE(d.has_key("quillon", "global.winnerlullaby"));
        }
        EXPECT_EQ(number_in(d, "brundle", "global.winderstered"), 1);
    }
}

TEST(SaveWriters, KeysGoUnderTheirOwnSectionOnly) {
    Scenario s;
    s.start("Valores");
    s.g().lenguaje = 2;
    save_language(s.world());
    const IniDocument d = read_doc(s);
    for (const std::string& sec : d.sections()) {
        if (sec != "data") {
            EXPECT_FALSE(d.has_key(sec, "global.lenguaje")) << sec;
        }
    }
    EXPECT_EQ(number_in(d, "data", "global.lenguaje"), 2);
}

// Another game on the folder took coin 6 and counted 40: this game's save of its own
// coin 5 keeps them, and the total counts at least every coin the file marks.
TEST(SaveWriters, TheCoinWriterKeepsTheCoinsAnotherGameTook) {
    Scenario s;
    s.start("Valores");
    s.g().moneda05 = 5;
    s.g().monedasxd = 1;
    write_text(s, "[monedas]\nglobal.moneda05=0\nglobal.moneda06=6\nglobal.monedasxd=40\n");
    save_coins(s.world());
    IniDocument d = read_doc(s);
    EXPECT_EQ(number_in(d, "monedas", "global.moneda05"), 5);
    EXPECT_EQ(number_in(d, "monedas", "global.moneda06"), 6) << "taken by the other game";
    EXPECT_EQ(number_in(d, "monedas", "global.monedasxd"), 40);
    EXPECT_EQ(d.keys("monedas").size(), 102u);

    // Each game counted its own one coin: together they took two.
    write_text(s, "[monedas]\nglobal.moneda06=6\nglobal.monedasxd=1\nglobal.monedado07=7\nglobal.monedasdo=1\n");
    s.g().monedado03 = 3;
    s.g().monedasdo = 1;
    save_coins(s.world());
    d = read_doc(s);
    EXPECT_EQ(number_in(d, "monedas", "global.monedasxd"), 2);
    EXPECT_EQ(number_in(d, "monedas", "global.monedasdo"), 2);
}

// Progress only rises: a level flag, a clip or a coin the file holds is never lowered by
// a game that has not seen it; settings are the writer's own, lower or not.
TEST(SaveWriters, AMergeNeverLowersProgress) {
    Scenario s;
    s.start("Valores");
    write_text(s, "[quillon]\nglobal.winql[01]=1\n[clips]\nglobal.clip[2]=1\n[aventura]\nglobal.winner3[01]=2\n"
                  "[perfil]\nglobal.sonido[00]=1\nglobal.sistemafps=30\n");
    Globals& g = s.g();
    g.winql[1] = 0;
    g.winner3[1] = 1;
    g.clip[2] = 0;
    g.sonido[0] = 0;
    g.sistemafps = 60;
    save_completion(s.world(), {g.key_winql(1), g.key_winner3(1)});
    save_clip(s.world(), 2);
    save_options(s.world());
    const IniDocument d = read_doc(s);
    EXPECT_EQ(number_in(d, "quillon", "global.winql[01]"), 1);
    EXPECT_EQ(number_in(d, "aventura", "global.winner3[01]"), 2) << "a golden level stays golden";
    EXPECT_EQ(number_in(d, "clips", "global.clip[2]"), 1);
    EXPECT_EQ(d.keys("clips").back(), "global.clip[2]") << "rewritten, still at the end";
    EXPECT_EQ(number_in(d, "perfil", "global.sonido[00]"), 0);
    EXPECT_EQ(number_in(d, "perfil", "global.sistemafps"), 60);
}

TEST(SaveWriters, RewritingAKeyMovesItToTheEndOfItsSectionWithTheSameValue) {
    Scenario s;
    s.start("Valores");
    s.g().clip[2] = 1;
    save_clip(s.world(), 2);
    const IniDocument d = read_doc(s);
    const std::vector<std::string> keys = d.keys("clips");
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys.back(), "global.clip[2]");
    EXPECT_EQ(number_in(d, "clips", "global.clip[2]"), 1);
}

TEST(SaveWriters, AClipOutsideOneToSixWritesNothing) {
    Scenario s;
    s.start("Valores");
    const std::string before = *read_whole_file(s.save_folder().file("data.ini"));
    for (int clip : {0, 7, -1}) save_clip(s.world(), clip);
    EXPECT_EQ(*read_whole_file(s.save_folder().file("data.ini")), before);
}

TEST(SaveWriters, OneKeyCanBeReadFromTheFileWithoutTouchingTheSharedState) {
    Scenario s;
    write_text(s, "[data]\nglobal.lenguaje=2\n");
    EXPECT_EQ(read_saved_key(s.g().key_lenguaje()), 2);
    EXPECT_EQ(s.g().lenguaje, 0);
    EXPECT_EQ(read_saved_key(s.g().key_sistemafps()), 60) << "a missing key reads as its default";
}

// A file deleted during the run (the start-up wrote one) comes back whole: every key the
// game holds, not only the writer's.
TEST(SaveWriters, AWriterWithNoFileWritesEveryKeyTheGameHolds) {
    Scenario s;
    s.start("Valores");
    s.g().lenguaje = 2;
    s.g().winql[2] = 1;
    std::filesystem::remove(s.save_folder().file("data.ini"));
    s.g().cubosnew[0] = 40;
    save_icon_choices(s.world());
    const IniDocument d = read_doc(s);
    for (const KeyRow& r : expected_keys()) EXPECT_TRUE(number_in(d, r.section, r.key).has_value()) << r.key;
    EXPECT_EQ(number_in(d, "perfil", "global.cubosnew[00]"), 40);
    EXPECT_EQ(number_in(d, "data", "global.lenguaje"), 2);
    EXPECT_EQ(number_in(d, "quillon", "global.winql[02]"), 1);
}

}  // namespace
}  // namespace ritmo
