#include "game/editor/level_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/text_lines.h"
#include "game/editor/floor_editor.h"
#include "game/editor/hub.h"
#include "game/state/elements.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/editor.h"
#include "game/state/kinds/startup.h"

namespace ritmo {

namespace {

// The kinds every save writes besides the level: the editor's own objects, and what
// play puts in a level room (the runner and its camera pair, the icons, the theme
// objects, the death and pause objects, the completion object, the particles). Taken
// from their rows, so a kind added to one of these fragments is passed over too.
constexpr int companions[] = {
#define KIND(number, name, parent) number,
#define KIND_CLASS(number, name, parent) number,
#include "game/state/kinds/editor.def"
#include "game/state/kinds/levelfiles.def"
#include "game/state/kinds/runner.def"
#include "game/state/kinds/effects.def"
#include "game/state/kinds/vehicle_icons.def"
#include "game/state/kinds/level_life.def"
#include "game/state/kinds/play_objects.def"
#undef KIND
#undef KIND_CLASS
};

bool companion(const World& w, int kind) {
    // The curtains, the room's own floor under the whole width, and every vehicle body.
    if (kind == k::OPEN || kind == k::CLOSE || kind == k::OBJ_0_SOLID) return true;
    if (w.kinds().is_a(kind, k::O_CONTROL_PLAYERS_ALV_XD)) return true;
    return std::find(std::begin(companions), std::end(companions), kind) != std::end(companions);
}

// The kinds a load makes.
enum class Made { element, floor_tile, death_marker, start_marker, none };

Made made_as(int kind) {
    if (palette_cell_of(kind) > 0) return Made::element;
    if (kind == k::obj_floor) return Made::floor_tile;
    if (kind == k::obj_x) return Made::death_marker;
    if (kind == k::EDITOR_CUBO_START) return Made::start_marker;
    return Made::none;
}

// The editor's own objects that the variant saver writes as the empty object.
bool written_as_nothing(int kind) { return kind == k::obj_save || kind == k::obj_load || kind == k::obj_control; }

std::string key_of(long long i) { return std::to_string(i); }

// One entry's value: a finite number, or why it is not.
struct Value {
    std::optional<double> v;
    std::string text;   // as the file holds it, for the message
    bool missing = false;
};

// One section's values by entry number, read in one pass over the section. Only a key
// written as the entry's number is ("17", never "017" or "+17").
class Column {
public:
    Column(const IniDocument& doc, std::string_view section, std::size_t entries) : values_(entries) {
        doc.each_value(section, [&](std::string_view key, std::string_view value) {
            if (const std::optional<std::size_t> i = entry_of(key); i && *i < values_.size()) values_[*i] = value;
        });
    }

    Value operator[](std::size_t i) const {
        Value out;
        if (!values_[i]) {
            out.missing = true;
            out.v = 0;   // a missing key reads as 0, as every reader of these files did
            return out;
        }
        out.text = std::string(*values_[i]);
        out.v = parse_real(*values_[i]);
        return out;
    }

private:
    static std::optional<std::size_t> entry_of(std::string_view key) {
        constexpr std::size_t most_digits = 15;
        if (key.empty() || key.size() > most_digits || (key.size() > 1 && key.front() == '0')) return std::nullopt;
        std::size_t n = 0;
        for (char c : key) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        return n;
    }
    std::vector<std::optional<std::string_view>> values_;
};

// Says a line for standard error, or only counts it past the first ones.
class Reporter {
public:
    Reporter(std::string file, std::vector<std::string>* sink) : file_(std::move(file)), sink_(sink) {}
    ~Reporter() {
        if (count_ > level_report_lines)
            say("level " + file_ + ": " + std::to_string(count_ - level_report_lines) + " more entries skipped");
    }
    void entry(long long i, const std::string& why) {
        ++count_;
        if (count_ <= level_report_lines) say("level " + file_ + " entry " + std::to_string(i) + ": " + why + ", skipped");
    }
    int count() const { return count_; }

private:
    void say(const std::string& line) {
        if (sink_)
            sink_->push_back(line);
        else
            std::fprintf(stderr, "ritmo: %s\n", printable_text(line).c_str());
    }
    std::string file_;
    std::vector<std::string>* sink_;
    int count_ = 0;
};

}  // namespace

std::optional<int> level_number(double v) {
    if (!std::isfinite(v) || v < 0 || v > level_counter_max || v != std::floor(v)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> level_number(std::string_view text) {
    const std::optional<double> v = parse_real(text);
    if (!v) return std::nullopt;
    return level_number(*v);
}

std::string level_file_name(int number) { return std::to_string(number) + ".ini"; }

bool level_file_exists(int number) { return file_exists(level_file_name(number)); }

bool write_level_file(World& w, int number, SaveForm form) {
    IniFile ini;
    ini.open(level_file_name(number), IniFile::Access::update);
    const std::vector<Instance*> all = w.all_of_including_inactive(all_kinds);
    ini.write_real("inst", "inst", static_cast<double>(all.size()));
    long long i = 0;
    for (const Instance* inst : all) {
        const std::string key = key_of(i++);
        int kind = inst->kind();
        if (form == SaveForm::interface_as_nothing && written_as_nothing(kind)) kind = k::obj_nothing;
        ini.write_real("posx", key, inst->x);
        ini.write_real("posy", key, inst->y);
        ini.write_real("ind", key, kind);
        ini.write_real("angle", key, inst->image_angle);
    }
    if (ini.close()) return true;
    std::fprintf(stderr, "ritmo: could not save the level file %s (%s)\n", level_file_name(number).c_str(),
                 ini.error().c_str());
    return false;
}

LoadReport load_level_file(World& w, int number, std::vector<std::string>* report) {
    LoadReport out;
    w.destroy_all(k::obj_floor);
    IniFile ini;
    const std::string name = level_file_name(number);
    out.found = ini.open(name);
    Reporter says(name, report);

    const std::optional<double> counted = parse_real(ini.document().raw("inst", "inst").value_or("0"));
    const double entries = counted && *counted > 0 ? std::min(level_entries_max, std::floor(*counted)) : 0;

    const std::size_t count = static_cast<std::size_t>(entries);
    const Column inds(ini.document(), "ind", count), xs(ini.document(), "posx", count),
        ys(ini.document(), "posy", count), angles(ini.document(), "angle", count);
    bool has_start = false;
    double start_x = 0, start_y = 0, start_angle = 0;
    for (long long i = 1; i < static_cast<long long>(entries); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const Value ind = inds[at];
        if (!ind.v) {
            says.entry(i, "object number \"" + ind.text + "\" is not a number");
            continue;
        }
        if (*ind.v != std::floor(*ind.v)) {
            says.entry(i, "object number " + format_real(*ind.v) + " is not a whole number");
            continue;
        }
        const double n = *ind.v;
        const int kind = std::abs(n) < 1e9 ? static_cast<int>(n) : -1;
        if (kind < 0 || w.kinds().name_of(kind).empty()) {
            says.entry(i, "object number " + format_real(n) + " names no kind");
            continue;
        }
        const Made made = made_as(kind);
        if (made == Made::none) {
            if (companion(w, kind))
                ++out.skipped;
            else
                says.entry(i, "object number " + format_real(n) + " (" + std::string(w.kinds().name_of(kind)) +
                                  ") is no part of a level");
            continue;
        }
        const Value px = xs[at], py = ys[at], pa = angles[at];
        if (!px.v || !py.v) {
            says.entry(i, "position \"" + (px.v ? py.text : px.text) + "\" is not a finite number");
            continue;
        }
        // An angle that is not a number leaves the element unturned: its place is what matters.
        const double angle = pa.v ? std::fmod(*pa.v, 360.0) : 0;
        if (made == Made::start_marker) {
            has_start = true;
            start_x = *px.v;
            start_y = *py.v;
            start_angle = angle;
            continue;
        }
        if (out.made >= level_instances_max) {
            says.entry(i, "the level already holds " + std::to_string(level_instances_max) + " instances");
            continue;
        }
        Instance* inst = w.create_instance(kind, *px.v, *py.v);
        if (!inst) continue;
        ++out.made;
        inst->image_angle = angle;
        if (made == Made::floor_tile) static_cast<obj_floor*>(inst)->follow = 0;
    }
    ini.close();
    if (has_start) {
        // The room's own start came from its runner's body; the level's replaces it.
        for (Instance* body : w.all_of(k::O_CONTROL_PLAYERS_ALV_XD)) body->destroy();
        w.destroy_all(k::EDITOR_CUBO_START);
        if (Instance* m = w.create_instance(k::EDITOR_CUBO_START, start_x, start_y)) {
            m->image_angle = start_angle;
            ++out.made;
        }
    }
    out.reported = says.count();
    return out;
}

std::optional<int> free_level_number(double counter) {
    int n = level_number(std::floor(std::clamp(counter, 0.0, level_counter_max))).value_or(0);
    while (n < level_counter_max && level_file_exists(n)) ++n;
    if (n >= level_counter_max) return std::nullopt;
    return n;
}

std::string clean_level_name(std::string_view typed) {
    std::string out;
    for (char ch : typed) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        out += ch;
    }
    if (out.size() <= level_name_max_bytes) return out;
    std::size_t cut = level_name_max_bytes;
    // Back to the first byte of a character, so no half of one is kept.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out;
}

bool record_new_level(int number, std::string_view name) {
    IniFile ini;
    ini.open("levels.ini", IniFile::Access::update);
    ini.write_string("levelnames", std::to_string(number), name);
    ini.write_real("levels", "levelnumber", number + 1);
    if (ini.close()) return true;
    std::fprintf(stderr, "ritmo: could not save levels.ini (%s)\n", ini.error().c_str());
    return false;
}

std::optional<std::string> level_name(int number) {
    IniFile ini;
    ini.open("levels.ini");
    std::optional<std::string> name = ini.document().raw("levelnames", std::to_string(number));
    ini.close();
    return name;
}

bool delete_level_file(int number) {
    if (!level_file_exists(number)) return false;
    return file_delete(level_file_name(number));
}

}  // namespace ritmo
