#include "game/startup/save_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/io/files.h"
#include "engine/services/services.h"

namespace ritmo {

namespace {

std::string save_file_path() { return save_path(main_save_file); }

// Only the first problem of a run is told: a full disk or a file in the way fails every
// later visit too. Kept by save folder, so that each game in one process (the tests) tells
// its own.
bool first_told() {
    static std::set<std::string> folders;
    return folders.insert(save_folder()).second;
}

void tell_failed_save(const IniFile& ini) {
    if (!first_told()) return;
    std::fprintf(stderr, "ritmo: could not save %s (%s); the file is left as it was\n", save_file_path().c_str(),
                 ini.error().c_str());
}

void tell_unreadable(const IniFile& ini) {
    if (!first_told()) return;
    std::fprintf(stderr, "ritmo: cannot read %s (%s); playing from the defaults, and the file is kept as it is\n",
                 save_file_path().c_str(), ini.error().c_str());
}

bool blank(const std::string& bytes) { return bytes.find_first_not_of(" \t\r\n") == std::string::npos; }

// What, in a file that exists, says it is not a save file the game can rewrite without
// losing something: empty when nothing does. A blank file holds nothing to lose.
std::string why_not_a_save_file(const std::string& bytes, const IniFile& ini, const Globals& g) {
    if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) return "it is saved as UTF-16";
    if (bytes.find('\0') != std::string::npos) return "it holds NUL bytes";
    if (blank(bytes)) return {};
    bool any = false;
    g.visit_saved([&](std::string_view section, const std::string& key, const double&, double) {
        any = any || ini.document().number(section, key).has_value();
    });
    return any ? std::string() : "it holds none of the game's keys";
}

// data.ini.bad-YYYYMMDD-HHMMSS beside the file, or with -2, -3 .. when that is taken, as
// private as the file itself.
bool keep_copy(World& w, const std::string& bytes, std::string& copy, std::string& why) {
    const std::string path = save_file_path();
    const ClockService* clock = w.services().clock.get();
    const std::string base = path + ".bad-" + (clock ? clock->time_stamp() : FixedClock().time_stamp());
    std::error_code ec;
    const auto perms = std::filesystem::status(file_system::native_path(path), ec).permissions() & std::filesystem::perms::all;
    const unsigned mode = ec ? 0600u : static_cast<unsigned>(perms);
    for (int n = 1; n < 1000; ++n) {
        copy = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code taken;
        if (std::filesystem::symlink_status(file_system::native_path(copy), taken).type() != std::filesystem::file_type::not_found) continue;
        return write_file_new(copy, bytes, mode, &why);
    }
    why = "every name is taken";
    return false;
}

enum class Readiness { as_it_is, copied, held };

// Before the file is written: a file that is not a save file the game can read is copied
// aside first; held when it must be left as it is (no copy could be made).
Readiness ready_to_write(World& w, const IniFile& ini, bool existed) {
    if (!existed || !ini.error().empty()) return Readiness::as_it_is;   // nothing there, or nothing will be written
    const std::optional<std::string> bytes = read_whole_file(save_file_path());
    if (!bytes) return Readiness::as_it_is;
    const std::string why = why_not_a_save_file(*bytes, ini, globals_of(w));
    if (why.empty()) return Readiness::as_it_is;
    std::string copy, failure;
    if (keep_copy(w, *bytes, copy, failure)) {
        std::fprintf(stderr, "ritmo: %s does not read as a save file (%s); a copy is kept as %s\n",
                     save_file_path().c_str(), why.c_str(), copy.c_str());
        return Readiness::copied;
    }
    if (first_told())
        std::fprintf(stderr, "ritmo: %s does not read as a save file (%s) and no copy of it could be kept (%s); it is "
                             "left as it is, and progress is not saved\n",
                     save_file_path().c_str(), why.c_str(), failure.c_str());
    return Readiness::held;
}

// What a copied file is rewritten as: the sections and keys it held with their values, in
// UTF-8, without its comments, junk lines and NUL bytes, so that the next start finds a
// save file and copies nothing again. The copy keeps the file as it was.
void start_clean(IniFile& ini) {
    const IniDocument& read = std::as_const(ini).document();
    auto strip = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
        return t;
    };
    IniDocument clean;
    for (const std::string& section : read.sections())
        for (const std::string& key : read.keys(section))
            if (std::optional<std::string> v = read.raw(section, key)) clean.set_raw(strip(section), strip(key), strip(*v));
    ini.document() = std::move(clean);
}

// Progress only rises in play: a level won, a coin taken, a clip seen. The settings live
// in two sections (the profile's and the language's); every other section of the file is
// progress, where a merge keeps the higher of the file's value and the game's, so a second
// game on the folder that never saw a win cannot undo it.
bool rises(const Globals& g, const SavedKey& k) {
    return k.section != g.key_sonido(0).section && k.section != g.key_lenguaje().section;
}

// The key merged into what the file holds now.
void write_merged(IniFile& ini, const Globals& g, const SavedKey& k) {
    if (!k.valid()) return;
    if (rises(g, k)) {
        const std::optional<double> there = std::as_const(ini).document().number(k.section, k.key);
        if (there && *there > k.value) {
            // The file's copy may be junk beside a readable earlier one: the value stays, cleanly.
            ini.write_real(k.section, k.key, *there);
            return;
        }
    }
    write_key(ini, k);
}

// A coin total also counts the coins the file marks that this game never took (another
// game on the folder took them), so two games that each took a coin count two. Runs after
// the slots and totals were merged, when a slot the file marked stays marked.
void raise_coin_totals(IniFile& ini, const Globals& g) {
    const SavedKey gold = g.key_monedasdo(), silver = g.key_monedasxd();
    const std::string gold_slot = g.key_monedado01().key.substr(0, g.key_monedado01().key.size() - 2);
    const std::string silver_slot = g.key_moneda01().key.substr(0, g.key_moneda01().key.size() - 2);
    double golds = 0, silvers = 0;   // taken by another game only
    for (const SavedKey& k : g.saved_keys()) {
        if (k.section != silver.section || k.key == gold.key || k.key == silver.key) continue;
        if (k.value > 0 || !(ini.read_real(k.section, k.key, 0) > 0)) continue;
        if (k.key.rfind(gold_slot, 0) == 0)
            ++golds;
        else if (k.key.rfind(silver_slot, 0) == 0)
            ++silvers;
    }
    for (auto [total, others] : {std::pair{gold, golds}, std::pair{silver, silvers}})
        if (ini.read_real(total.section, total.key, 0) < total.value + others)
            ini.write_real(total.section, total.key, total.value + others);
}

// The save folders whose file the start-up of this process loaded (kept by folder, like
// first_told): there the game holds every key, and a file missing at a later visit went
// during the run.
std::set<std::string>& loaded_folders() {
    static std::set<std::string> folders;
    return folders;
}

bool folder_gone() {
    std::error_code ec;
    return !std::filesystem::is_directory(file_system::native_path(save_folder()), ec);
}

}  // namespace

SaveFileWriter::SaveFileWriter(World& w) : g_(globals_of(w)) {
    const bool remade = folder_gone();
    const bool existed = ini_.open(main_save_file, IniFile::Access::update);
    const Readiness ready = ready_to_write(w, ini_, existed);
    if (ready == Readiness::held) {
        held_ = true;
        return;
    }
    if (ready == Readiness::copied) start_clean(ini_);
    // After the start-up, a file missing now was deleted, maybe with its folder, and one
    // copied aside was spoilt. The game holds every key in memory, so all of them go back,
    // not this writer's alone.
    const bool went = !existed && ini_.error().empty() && loaded_folders().count(save_folder()) > 0;
    if (went || ready == Readiness::copied) {
        for (const SavedKey& k : g_.saved_keys()) write_merged(ini_, g_, k);
        if (remade)
            std::fprintf(stderr, "ritmo: the save folder %s was gone; it is made again and every key the game "
                                 "holds is saved in it\n",
                         save_folder().c_str());
    }
}

SaveFileWriter::~SaveFileWriter() {
    if (!ini_.close()) tell_failed_save(ini_);
}

SaveFileWriter& SaveFileWriter::write(const SavedKey& k) {
    if (!held_) write_merged(ini_, g_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::rewrite(const SavedKey& k) {
    if (held_ || !k.valid()) return *this;
    const std::optional<double> there = std::as_const(ini_).document().number(k.section, k.key);
    delete_key(ini_, k);
    SavedKey merged = k;
    if (there && rises(g_, k) && *there > k.value) merged.value = *there;
    write_key(ini_, merged);
    return *this;
}

SaveFileWriter& SaveFileWriter::write_section(std::string_view section) {
    if (held_) return *this;
    for (const SavedKey& k : g_.saved_keys())
        if (k.section == section) write_merged(ini_, g_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::merge_coin_totals() {
    if (!held_) raise_coin_totals(ini_, g_);
    return *this;
}

// One visit under the file's lock: what another game writes meanwhile is not lost.
void load_save_file(World& w) {
    Globals& g = globals_of(w);
    IniFile ini;
    const bool existed = ini.open(main_save_file, IniFile::Access::update);
    loaded_folders().insert(save_folder());
    g.load_saved(ini);
    if (existed && !ini.error().empty()) {
        tell_unreadable(ini);   // a write would be refused: replacing it could lose what it holds
        return;
    }
    const Readiness ready = ready_to_write(w, ini, existed);
    if (ready == Readiness::held) return;
    if (ready == Readiness::copied) start_clean(ini);
    g.write_saved(ini);
    if (!ini.close()) tell_failed_save(ini);
}

double read_saved_key(const SavedKey& k) {
    IniFile ini;
    ini.open(main_save_file);
    const double v = read_key(ini, k);
    ini.close();
    return v;
}

void save_keys(World& w, std::initializer_list<SavedKey> keys) {
    SaveFileWriter f(w);
    for (const SavedKey& k : keys) f.write(k);
}

void resave_keys(World& w, std::initializer_list<SavedKey> keys) {
    SaveFileWriter f(w);
    for (const SavedKey& k : keys) f.rewrite(k);
}

// The gold slots, the silver slots, then the gold and the silver count: a file that lacks
// the section gains it in this order. The section is named through one of its keys, so its
// text stays in the table.
void save_coins(World& w) {
    const Globals& g = globals_of(w);
    const SavedKey gold = g.key_monedasdo(), silver = g.key_monedasxd();
    SaveFileWriter f(w);
    for (const SavedKey& k : g.saved_keys())
        if (k.section == silver.section && k.key != gold.key && k.key != silver.key) f.write(k);
    f.write(gold).write(silver).merge_coin_totals();
}

// Balls, UFOs, ships, cubes, waves, swing: a file that lacks the keys gains them in this order.
void save_icon_choices(World& w) {
    const Globals& g = globals_of(w);
    save_keys(w, {g.key_ballsnew(0), g.key_ufosnew(0), g.key_navesnew(0), g.key_cubosnew(0), g.key_wavesnew(0),
                  g.key_swingnew(0)});
}

void save_options(World& w) {
    const Globals& g = globals_of(w);
    save_keys(w, {g.key_sonido(0), g.key_pobre(0), g.key_particulitas(0), g.key_quillon(0), g.key_dash(0),
                  g.key_rtx(0), g.key_sistemafps()});
}

void save_language(World& w) { save_keys(w, {globals_of(w).key_lenguaje()}); }

void save_clip(World& w, int clip) { resave_keys(w, {globals_of(w).key_clip(clip)}); }

void save_completion(World& w, std::initializer_list<SavedKey> written, std::initializer_list<SavedKey> rewritten) {
    SaveFileWriter f(w);
    for (const SavedKey& k : written) f.write(k);
    for (const SavedKey& k : rewritten) f.rewrite(k);
}

}  // namespace ritmo
