// The key set of "data.ini": what a first start writes, and what the shared state maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/io/json.h"

#include "game/startup/save_file.h"
#include "tests/game/startup/save_support.h"

namespace ritmo {
namespace {

using save_test::expected_keys;
using save_test::expected_sections;
using save_test::KeyRow;
using testing::Scenario;

TEST(SaveKeys, TheTableHas174KeysInFifteenSectionsWithFifteenOtherDefaults) {
    // Guards the hand-typed table itself before the other tests lean on it.
    const std::vector<KeyRow> rows = expected_keys();
    EXPECT_EQ(rows.size(), 174u);
    std::set<std::string> sections;
    int not_zero = 0;
    for (const KeyRow& r : rows) {
        sections.insert(r.section);
        if (r.def != 0) ++not_zero;
    }
    EXPECT_EQ(sections.size(), 15u);
    EXPECT_EQ(not_zero, 15);
}

TEST(SaveKeys, FirstStartWritesEveryKeyWithItsDefault) {
    Scenario s;
    s.start("Valores");
    const IniDocument d = save_test::read_doc(s);

    std::vector<std::string> sections = d.sections();
    EXPECT_EQ(std::set<std::string>(sections.begin(), sections.end()),
              std::set<std::string>(expected_sections().begin(), expected_sections().end()));

    std::size_t keys_in_file = 0;
    for (const std::string& sec : sections) keys_in_file += d.keys(sec).size();
    EXPECT_EQ(keys_in_file, 174u);

    for (const KeyRow& r : expected_keys()) {
        std::optional<double> v = save_test::number_in(d, r.section, r.key);
        ASSERT_TRUE(v.has_value()) << "[" << r.section << "] " << r.key;
        EXPECT_EQ(*v, r.def) << "[" << r.section << "] " << r.key;
    }
}

TEST(SaveKeys, TheSharedStateMapsExactlyTheseKeys) {
    Scenario s;
    std::set<std::tuple<std::string, std::string, double>> want, have;
    for (const KeyRow& r : expected_keys()) want.insert({r.section, r.key, r.def});
    for (const SavedKey& k : s.g().saved_keys()) have.insert({std::string(k.section), k.key, k.def});
    EXPECT_EQ(have, want);
    EXPECT_EQ(s.g().saved_key_count(), 174u);
}

// Global NAME's element `index` (or the scalar NAME when index is -1) as the state dump
// shows it; nothing when the dump has no such global or it has the other form.
std::optional<double> dumped(const std::string& json, const std::string& name, int index) {
    const std::string tag = JsonWriter::quote(name) + ":";
    std::size_t at = json.find(tag);
    if (at == std::string::npos) return std::nullopt;
    at += tag.size();
    const bool is_array = json[at] == '[';
    if (is_array != (index >= 0)) return std::nullopt;
    if (is_array) {
        ++at;
        for (int i = 0; i < index; ++i) {
            at = json.find_first_of(",]", at);
            if (at == std::string::npos || json[at] == ']') return std::nullopt;
            ++at;
        }
    }
    return std::strtod(json.c_str() + at, nullptr);
}

TEST(SaveKeys, EveryKeyLoadsIntoTheGlobalItNamesAndStaysThroughTheStartUp) {
    // A key is its global's own text: "global.winner[03]" is element 3 of winner,
    // "global.moneda07" and "global.lenguaje" are scalars. Each key gets a value of its
    // own, so a key wired to a neighbour's global shows.
    const std::vector<KeyRow> rows = expected_keys();
    std::string file;
    std::string section;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].section != section) file += "[" + (section = rows[r].section) + "]\n";
        file += rows[r].key + "=" + format_real(100.5 + static_cast<double>(r)) + "\n";
    }
    Scenario s;
    save_test::write_text(s, file);
    s.start("Valores");
    s.step(201);   // timer 1 has run; the splash is about to end
    ASSERT_EQ(s.room(), "Valores");

    JsonWriter out;
    out.begin_object();
    s.g().dump_json(out);
    out.end_object();
    const IniDocument d = save_test::read_doc(s);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& key = rows[r].key;
        const std::string name = key.substr(7, key.find('[') - 7);   // after "global."
        const int index = key.back() == ']' ? std::atoi(key.c_str() + key.find('[') + 1) : -1;
        const double want = 100.5 + static_cast<double>(r);
        EXPECT_EQ(dumped(out.str(), name, index), want) << key;
        EXPECT_EQ(save_test::number_in(d, rows[r].section, key), want) << key << " written back";
    }
}

TEST(SaveKeys, KeysNameTheirGlobals) {
    // A few keys from each naming form, tied to the global each mirrors.
    Scenario s;
    Globals& g = s.g();
    g.winner[3] = 11;
    g.clip[6] = 12;
    g.sonido[0] = 13;
    g.moneda07 = 14;
    g.monedado50 = 15;
    g.lenguaje = 16;
    g.color[2] = 17;
    struct Case {
        SavedKey key;
        const char* section;
        const char* text;
        double value;
    };
    for (const Case& c : {Case{g.key_winner(3), "vantor", "global.winner[03]", 11},
                          Case{g.key_clip(6), "clips", "global.clip[6]", 12},
                          Case{g.key_sonido(0), "perfil", "global.sonido[00]", 13},
                          Case{g.key_moneda07(), "monedas", "global.moneda07", 14},
                          Case{g.key_monedado50(), "monedas", "global.monedado50", 15},
                          Case{g.key_lenguaje(), "data", "global.lenguaje", 16},
                          Case{g.key_color(2), "perfil", "global.color[02]", 17},
                          Case{g.key_winderstered(), "brundle", "global.winderstered", 0},
                          Case{g.key_winnerlullaby(), "quillon", "global.winnerlullaby", 0}}) {
        EXPECT_EQ(c.key.section, c.section) << c.text;
        EXPECT_EQ(c.key.key, c.text);
        EXPECT_EQ(c.key.value, c.value) << c.text;
    }
}

TEST(SaveKeys, AnIndexOutsideTheSavedRangeNamesNoKey) {
    Scenario s;
    for (const SavedKey& k : {s.g().key_winner(0), s.g().key_winner(8), s.g().key_clip(7), s.g().key_color(0),
                              s.g().key_sonido(1)})
        EXPECT_FALSE(k.valid()) << k.section;
}

TEST(SaveKeys, DefaultsOfTheSharedStateMatchTheKeyDefaultsInMemoryToo) {
    // A fresh state, before any start-up, already holds what a first start leaves.
    Scenario s;
    const Globals& g = s.g();
    EXPECT_EQ(g.color[0], 0);
    EXPECT_EQ(g.color[1], 4);
    EXPECT_EQ(g.color[2], 22);
    EXPECT_EQ(g.sistemafps, 60);
    EXPECT_EQ(g.cuadrado[0], 4);
}

}  // namespace
}  // namespace ritmo
