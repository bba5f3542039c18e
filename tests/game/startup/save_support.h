// Helpers for the "data.ini" tests: the keys as the save file's description lists them,
// typed here by hand, and readers for the file a scenario leaves behind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "tests/support/scenario.h"

namespace ritmo::save_test {

// One line of the table: the section and key as they stand in the file, and the number a first
// start is expected to write there. A key with no default of its own gets 0.
struct KeyRow {
    std::string section;
    std::string key;
    double def;
};

// Pads with leading zeros up to `digits` characters and leaves a longer number as it is: padded(7,
// 2) gives "07", padded(50, 2) gives "50", padded(3, 1) gives "3". The index is meant to be zero
// or more, since a minus sign would count as a character.
inline std::string padded(int i, int digits) {
    std::string n = std::to_string(i);
    while (static_cast<int>(n.size()) < digits) n = "0" + n;
    return n;
}

// The 174 keys of "data.ini", section by section, with the default of each.
inline std::vector<KeyRow> expected_keys() {
    std::vector<KeyRow> rows;
    auto one = [&](const char* section, const std::string& key, double def = 0) {
        rows.push_back({section, key, def});
    };
    // "global.NAME[first]" to "global.NAME[last]", the index with `digits` digits.
    auto range = [&](const char* section, const std::string& name, int first, int last, int digits) {
        for (int i = first; i <= last; ++i) one(section, name + "[" + padded(i, digits) + "]");
    };
    range("vantor", "global.winner", 1, 7, 2);
    one("vantor", "global.winnernormales");
    one("data", "global.lenguaje");
    range("clips", "global.clip", 1, 6, 1);
    one("aventura", "global.winneraventure");
    range("aventura", "global.winner2", 1, 8, 2);
    range("aventura", "global.winner3", 1, 5, 2);
    one("brundle", "global.winbr[01]");
    range("quillon", "global.winql", 1, 3, 2);
    one("beats", "global.winnerbeats");
    one("tuptup", "global.winnertelvan");
    one("omni", "global.winnerpmitrixs");
    one("hallo", "global.winnerhalloweeen");
    range("darkness", "global.windn", 1, 5, 2);
    range("space", "global.winsp", 1, 3, 2);
    one("story", "global.story[01]");
    one("story", "global.story[02]");
    one("monedas", "global.monedasxd");
    one("monedas", "global.monedasdo");
    // The coin number is part of the name here, with no brackets, so `range` cannot build these
    // keys. The two loops give 100 keys, and with the two totals above them "monedas" holds 102.
    for (int i = 1; i <= 50; ++i) one("monedas", "global.moneda" + padded(i, 2));
    for (int i = 1; i <= 50; ++i) one("monedas", "global.monedado" + padded(i, 2));
    one("perfil", "global.sonido[00]");
    one("perfil", "global.sistemafps", 60);
    one("perfil", "global.pobre[00]");
    one("perfil", "global.particulitas[00]", 1);
    one("perfil", "global.quillon[00]");
    one("perfil", "global.dash[00]", 1);
    one("perfil", "global.rtx[00]", 1);
    one("perfil", "global.cubosnew[00]", 1);
    one("perfil", "global.navesnew[00]", 1);
    one("perfil", "global.ufosnew[00]", 1);
    one("perfil", "global.ballsnew[00]", 1);
    one("perfil", "global.wavesnew[00]", 1);
    one("perfil", "global.swingnew[00]", 1);
    one("perfil", "global.color[01]", 4);
    one("perfil", "global.color[02]", 22);
    one("perfil", "global.robotico[00]", 1);
    one("perfil", "global.spidersxd[00]");
    one("perfil", "global.swingsxd[00]");
    one("perfil", "global.ufitocx[00]");
    one("perfil", "global.wavexd[00]");
    one("perfil", "global.cuadrado[00]", 4);
    one("perfil", "global.navesp[00]");
    one("perfil", "global.voider[00]");
    one("perfil", "global.bolitag[00]");
    one("perfil", "global.deathxd[00]", 1);
    return rows;
}

// The 15 sections in the order in which expected_keys() first names them. A new section there
// needs an entry here too. The list is built once, so the reference stays valid for the whole run.
inline const std::vector<std::string>& expected_sections() {
    static const std::vector<std::string> s = {"vantor", "data",   "clips",    "aventura", "brundle",
                                               "quillon", "beats", "tuptup",   "omni",     "hallo",
                                               "darkness", "space", "story",   "monedas",  "perfil"};
    return s;
}

// The file as it stands on disk (empty when missing).
inline IniDocument read_doc(const testing::Scenario& s, const char* name = "data.ini") {
    std::optional<std::string> text = read_whole_file(s.save_folder().file(name));
    return text ? IniDocument::parse(*text) : IniDocument();
}

// An absent key gives an empty optional, which compares unequal to every number. A test can
// therefore compare the result directly with the wanted value, and a missing key fails even where
// 0 is wanted.
inline std::optional<double> number_in(const IniDocument& d, const std::string& section, const std::string& key) {
    std::optional<std::string> raw = d.raw(section, key);
    if (!raw) return std::nullopt;
    return parse_real(*raw);
}

// A failed ASSERT_TRUE leaves this helper but not the test that called it; the failure is recorded
// and the caller's next line still runs.
inline void write_text(const testing::Scenario& s, const std::string& text, const char* name = "data.ini") {
    ASSERT_TRUE(write_file_atomic(s.save_folder().file(name), text));
}

// Every key of the table, with the same value, as text.
inline std::string full_file(double value) {
    std::map<std::string, std::vector<std::string>> by_section;
    std::vector<std::string> order;
    for (const KeyRow& r : expected_keys()) {
        // This test must come before the next line, because operator[] creates the section's entry
        // and count() would then find it. The separate list is needed since the map sorts its
        // sections by name, while the file should follow the table.
        if (!by_section.count(r.section)) order.push_back(r.section);
        by_section[r.section].push_back(r.key);
    }
    std::string out;
    for (const std::string& sec : order) {
        out += "[" + sec + "]\n";
        for (const std::string& k : by_section[sec]) out += k + "=" + format_real(value) + "\n";
    }
    return out;
}

}  // namespace ritmo::save_test
