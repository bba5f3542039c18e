#include "game/startup/save_file.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/base/real.h"
#include "engine/core/world.h"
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
    const auto perms = std::filesystem::status(path, ec).permissions() & std::filesystem::perms::all;
    const unsigned mode = ec ? 0600u : static_cast<unsigned>(perms);
    for (int n = 1; n < 1000; ++n) {
        copy = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code taken;
        if (std::filesystem::symlink_status(copy, taken).type() != std::filesystem::file_type::not_found) continue;
        return write_file_new(copy, bytes, mode, &why);
    }
    why = "every name is taken";
    return false;
}

// Before the file is written: a file that is not a save file the game can read is copied
// aside first. False when it must be left as it is (no copy could be made).
bool ready_to_write(World& w, const IniFile& ini, bool existed) {
    if (!existed || !ini.error().empty()) return true;   // nothing there, or nothing will be written
    const std::optional<std::string> bytes = read_whole_file(save_file_path());
    if (!bytes) return true;
    const std::string why = why_not_a_save_file(*bytes, ini, globals_of(w));
    if (why.empty()) return true;
    std::string copy, failure;
    if (keep_copy(w, *bytes, copy, failure)) {
        std::fprintf(stderr, "ritmo: %s does not read as a save file (%s); a copy is kept as %s\n",
                     save_file_path().c_str(), why.c_str(), copy.c_str());
        return true;
    }
    if (first_told())
        std::fprintf(stderr, "ritmo: %s does not read as a save file (%s) and no copy of it could be kept (%s); it is "
                             "left as it is, and progress is not saved\n",
                     save_file_path().c_str(), why.c_str(), failure.c_str());
    return false;
}

}  // namespace

SaveFileWriter::SaveFileWriter(World& w) : g_(globals_of(w)) {
    const bool existed = ini_.open(main_save_file);
    if (!ready_to_write(w, ini_, existed)) held_ = true;
}

SaveFileWriter::~SaveFileWriter() {
    if (!ini_.close()) tell_failed_save(ini_);
}

SaveFileWriter& SaveFileWriter::write(const SavedKey& k) {
    if (!held_) write_key(ini_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::rewrite(const SavedKey& k) {
    if (held_) return *this;
    delete_key(ini_, k);
    write_key(ini_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::write_section(std::string_view section) {
    if (!held_) g_.write_saved_section(ini_, section);
    return *this;
}

void load_save_file(World& w) {
    Globals& g = globals_of(w);
    bool write_back = true;
    {
        IniFile ini;
        const bool existed = ini.open(main_save_file);
        g.load_saved(ini);
        if (existed && !ini.error().empty()) {
            tell_unreadable(ini);
            write_back = false;   // it would be refused: replacing it could lose what it holds
        } else {
            write_back = ready_to_write(w, ini, existed);
        }
        ini.close();
    }
    if (write_back) {
        IniFile ini;
        ini.open(main_save_file);
        g.write_saved(ini);
        if (!ini.close()) tell_failed_save(ini);
    }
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
    f.write(gold).write(silver);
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
