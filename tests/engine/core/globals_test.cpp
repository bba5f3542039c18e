// The .def machinery: defaults, reset, safe indexing, the JSON dump and the save file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"
#include "tests/engine/core/test_globals.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// Takes one table of globals through its defaults, writes, indexing with odd numbers, cloning and
// a round trip through an ini file. `dump` turns a table into JSON text, so that one comparison
// with `defaults_json` covers the whole dump. The file tests open an IniFile, let the table write
// or load its saved keys, and close the file before `slurp` reads its text.
std::string dump(const TestGlobals& g) {
    JsonWriter out;
    out.begin_object();
    g.dump_json(out);
    out.end_object();
    return out.str();
}

using testing::slurp;

// Compared as exact text, so a global added, renamed or moved in the table has to be changed here
// in the same place.
constexpr const char* defaults_json =
    R"({"sistemafps":60,"gravedad":[1],"winner":[0,0,0,0,0,0,0,0],"volumen":0.5,"record":[2.5,2.5,2.5],)"
    R"("nombre":["nadie","nadie"],"titulo":"ritmo","muertes":[0]})";

TEST(Globals, StartAtTheirDefaultsAndResetPutsThemBack) {
    TestGlobals g;
    EXPECT_EQ(dump(g), defaults_json);
    g.sistemafps = 30;
    g.gravedad[0] = -1;
    g.winner[7] = 1;
    g.volumen = 0;
    g.record[2] = 9;
    g.nombre[1] = "Ana";
    g.titulo = "otro";
    // Shows that the writes reached the dump; otherwise the check after `reset` would pass even if
    // `reset` did nothing.
    EXPECT_NE(dump(g), defaults_json);
    g.reset();
    EXPECT_EQ(dump(g), defaults_json);
}

TEST(Globals, TheDumpNamesEveryGlobalAndQuotesTexts) {
    TestGlobals g;
    g.winner[1] = 1;
    g.winner[2] = 0.25;
    g.record[0] = -3;
    g.nombre[0] = "dice \"hola\"\n";
    g.titulo = "";
    EXPECT_EQ(dump(g), R"({"sistemafps":60,"gravedad":[1],"winner":[0,1,0.25,0,0,0,0,0],"volumen":0.5,)"
                       R"("record":[-3,2.5,2.5],"nombre":["dice \"hola\"\n","nadie"],"titulo":"","muertes":[0]})");
}

TEST(Globals, AnIndexOutsideAnArrayReadsZeroAndWritesNowhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // `winner` has eight elements, so 8 is the first index past the end. NaN answers false to
    // every ordering test, so a check for "too low or too high" alone would let it through, and
    // converting NaN, an infinity or 1e30 to an integer is undefined in C++.
    for (double index : {-1.0, 8.0, 8.5, 100.0, 1e30, -1e30, nan, inf, -inf}) {
        TestGlobals g;
        g.winner[index] = 7;
        // Reads and writes through the same bad index. If the 7 above had been kept in some spare
        // cell, the next read would give 8 instead of 0.
        g.winner[index] += 1;
        EXPECT_EQ(g.winner[index], 0) << index;
        // The const table goes through the read-only indexing, which has to give the same zero or
        // empty text.
        const TestGlobals& cg = g;
        EXPECT_EQ(cg.winner[index], 0) << index;
        g.nombre[index] = "x";
        EXPECT_EQ(g.nombre[index], "") << index;
        EXPECT_EQ(cg.nombre[index], "") << index;
        EXPECT_EQ(dump(g), defaults_json) << "nothing else changed for index " << index;
    }
    // Whole numbers held in doubles, and plain integers, reach their element.
    TestGlobals g;
    g.winner[3.0] = 1;
    g.winner[7] = 2;
    g.winner[7.9] += 1;   // a fraction is cut off, as the game's indices are
    EXPECT_EQ(g.winner[3], 1);
    // 2 from the write at 7 plus 1 from the write at 7.9, which lands on the same element.
    EXPECT_EQ(g.winner[7u], 3);
    EXPECT_EQ(g.winner[static_cast<long long>(1) << 40], 0);
}

TEST(Globals, ACloneIsIndependent) {
    TestGlobals g;
    g.winner[2] = 1;
    std::unique_ptr<GlobalsBase> copy = g.clone();
    g.winner[2] = 0;
    // The cast holds because the clone was made from a TestGlobals.
    auto& c = static_cast<TestGlobals&>(*copy);
    EXPECT_EQ(c.winner[2], 1);
    c.titulo = "copia";
    EXPECT_EQ(g.titulo, "ritmo");
}

TEST(Globals, SavedKeysGoToTheFileAndComeBack) {
    testing::TempFolder dir;
    const std::string path = dir.file("data.ini");
    TestGlobals g;
    // Seven elements of `winner` (1 to 7), `volumen`, and three of `record`: 7 + 1 + 3 = 11.
    EXPECT_EQ(g.saved_key_count(), 11u);
    for (int i = 1; i <= 7; ++i) g.winner[i] = i % 2;
    g.winner[0] = 5;   // not a saved element
    g.volumen = 0.25;
    g.record[1] = 12.75;
    g.sistemafps = 30;
    {
        IniFile ini;
        // False because the file does not exist yet; the IniFile can still be filled and written
        // by `close`.
        EXPECT_FALSE(ini.open(path));
        g.write_saved(ini);
        EXPECT_TRUE(ini.close());
    }
    const std::string text = slurp(path);
    for (const char* line : {"[vantor]", "global.winner[01]=1", "global.winner[02]=0", "global.winner[07]=1",
                             "[perfil]", "global.volumen=0.25", "global.record[0]=2.5", "global.record[1]=12.75"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    for (const char* absent : {"winner[00]", "sistemafps", "gravedad", "nombre", "titulo"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;

    TestGlobals back;
    IniFile ini;
    EXPECT_TRUE(ini.open(path));
    back.load_saved(ini);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(back.winner[i], i % 2) << i;
    // The saved table held 5 here. The element has no key in the file, so the new table keeps its
    // own default.
    EXPECT_EQ(back.winner[0], 0);
    EXPECT_EQ(back.volumen, 0.25);
    EXPECT_EQ(back.record[1], 12.75);
    EXPECT_EQ(back.sistemafps, 60) << "not saved";
}

TEST(Globals, AMissingFileOrADamagedValueReadsTheDefault) {
    testing::TempFolder dir;
    TestGlobals g;
    // 9 is the default of none of these, so a load that merely left a value alone would show up
    // below.
    for (int i = 0; i < 8; ++i) g.winner[i] = 9;
    g.volumen = 9;
    g.record.fill(9);
    {
        IniFile ini;
        EXPECT_FALSE(ini.open(dir.file("none.ini")));
        // A missing key is not skipped: loading writes the default over the 9 that was there.
        g.load_saved(ini);
    }
    EXPECT_EQ(g.winner[0], 9) << "element 0 is not in the file's range";
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(g.winner[i], 0) << i;
    EXPECT_EQ(g.volumen, 0.5);
    EXPECT_EQ(g.record[2], 2.5);

    const std::string path = dir.file("damaged.ini");
    // Each bad value fails in its own way: letters, nothing at all, a number too large for a
    // double, and a number with a letter after it. The last must be refused whole, not read as
    // 0.75. Spaces around a number are allowed, so " 4 " loads as 4.
    std::ofstream(path) << "[vantor]\nglobal.winner[01]=1\nglobal.winner[02]=abc\nglobal.winner[03]=\n"
                           "global.winner[04]=1e999\nextra=keep me\n[perfil]\nglobal.volumen=0.75x\n"
                           "global.record[0]= 4 \n";
    TestGlobals d;
    IniFile ini;
    EXPECT_TRUE(ini.open(path));
    d.load_saved(ini);
    EXPECT_EQ(d.winner[1], 1);
    EXPECT_EQ(d.winner[2], 0);
    EXPECT_EQ(d.winner[3], 0);
    EXPECT_EQ(d.winner[4], 0);
    EXPECT_EQ(d.volumen, 0.5);
    EXPECT_EQ(d.record[0], 4);
    // Writing back keeps what the table does not know.
    d.write_saved(ini);
    // Has to come before `slurp`, which reads the file and not what the IniFile holds in memory.
    EXPECT_TRUE(ini.close());
    const std::string text = slurp(path);
    EXPECT_NE(text.find("extra=keep me"), std::string::npos) << text;
    // The damaged text is replaced by the default that was loaded for it: "abc" becomes 0, and
    // below "0.75x" becomes 0.5.
    EXPECT_NE(text.find("global.winner[02]=0"), std::string::npos) << text;
    EXPECT_NE(text.find("global.volumen=0.5"), std::string::npos) << text;
}

}  // namespace
}  // namespace ritmo
