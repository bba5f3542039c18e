// engine/core/globals_gen.h
// Generates a globals struct from a .def table. Before including, define
//   RITMO_GLOBALS_NAME   the struct's name
//   RITMO_GLOBALS_FILE   the table's path, as a string
// Table lines:
//   GLOBAL(name, count, default, save)        numbers: an array of `count` (used as name[i])
//   GLOBAL_SCALAR(name, default, save)        one number (used as name)
//   GLOBAL_TEXT(name, count, default)         texts: an array of `count`, never saved
//   GLOBAL_TEXT_SCALAR(name, default)         one text, never saved
// save is NO_SAVE, SAVE(section, key_format, first, last) for array elements first..last
// (key_format is a printf format taking the index, e.g. "global.winner[%02d]"), or
// SAVE1(section, key) for a scalar.
#include <cstdio>
#include <string>

#include "engine/core/globals.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"

#ifndef RITMO_GLOBALS_GEN_HELPERS
#define RITMO_GLOBALS_GEN_HELPERS
namespace ritmo::globals_detail {

struct NoSave {};
struct Save {
    const char* section;
    const char* key_format;
    int first, last;
};
struct Save1 {
    const char* section;
    const char* key;
};

inline std::string key_for(const char* format, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

template <std::size_t N>
void load(NumArray<N>& a, double def, const IniFile& ini, const Save& s) {
    for (int i = s.first; i <= s.last; ++i) a[static_cast<long>(i)] = ini.read_real(s.section, key_for(s.key_format, i), def);
}
template <std::size_t N>
void write(const NumArray<N>& a, IniFile& ini, const Save& s) {
    for (int i = s.first; i <= s.last; ++i) ini.write_real(s.section, key_for(s.key_format, i), a[static_cast<long>(i)]);
}
template <class T, class D>
void load(T&, D, const IniFile&, const NoSave&) {}
template <class T>
void write(const T&, IniFile&, const NoSave&) {}
inline void load(double& v, double def, const IniFile& ini, const Save1& s) { v = ini.read_real(s.section, s.key, def); }
inline void write(const double& v, IniFile& ini, const Save1& s) { ini.write_real(s.section, s.key, v); }

inline std::size_t saved_count(const NoSave&) { return 0; }
inline std::size_t saved_count(const Save& s) { return s.last >= s.first ? static_cast<std::size_t>(s.last - s.first + 1) : 0; }
inline std::size_t saved_count(const Save1&) { return 1; }

}  // namespace ritmo::globals_detail
#endif

#define NO_SAVE ::ritmo::globals_detail::NoSave{}
#define SAVE(section, key_format, first, last) ::ritmo::globals_detail::Save{section, key_format, first, last}
#define SAVE1(section, key) ::ritmo::globals_detail::Save1{section, key}

namespace ritmo {

struct RITMO_GLOBALS_NAME final : GlobalsBase {
#define GLOBAL(name, count, def, save) NumArray<count> name;
#define GLOBAL_SCALAR(name, def, save) double name = def;
#define GLOBAL_TEXT(name, count, def) TextArray<count> name;
#define GLOBAL_TEXT_SCALAR(name, def) std::string name = def;
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR

    RITMO_GLOBALS_NAME() { reset(); }

    std::unique_ptr<GlobalsBase> clone() const override { return std::make_unique<RITMO_GLOBALS_NAME>(*this); }

    void reset() override {
#define GLOBAL(name, count, def, save) name.fill(def);
#define GLOBAL_SCALAR(name, def, save) name = def;
#define GLOBAL_TEXT(name, count, def) name.fill(def);
#define GLOBAL_TEXT_SCALAR(name, def) name = def;
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }

    void dump_json(JsonWriter& out) const override {
#define GLOBAL(name, count, def, save) out.key(#name).number_array(name.v.data(), count);
#define GLOBAL_SCALAR(name, def, save) out.key(#name).number(name);
#define GLOBAL_TEXT(name, count, def) out.key(#name).text_array(name.v.data(), count);
#define GLOBAL_TEXT_SCALAR(name, def) out.key(#name).text(name);
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }

    void load_saved(const IniFile& ini) override {
#define GLOBAL(name, count, def, save) ::ritmo::globals_detail::load(name, def, ini, save);
#define GLOBAL_SCALAR(name, def, save) ::ritmo::globals_detail::load(name, def, ini, save);
#define GLOBAL_TEXT(name, count, def)
#define GLOBAL_TEXT_SCALAR(name, def)
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }

    void write_saved(IniFile& ini) const override {
#define GLOBAL(name, count, def, save) ::ritmo::globals_detail::write(name, ini, save);
#define GLOBAL_SCALAR(name, def, save) ::ritmo::globals_detail::write(name, ini, save);
#define GLOBAL_TEXT(name, count, def)
#define GLOBAL_TEXT_SCALAR(name, def)
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }

    std::size_t saved_key_count() const override {
        std::size_t n = 0;
#define GLOBAL(name, count, def, save) n += ::ritmo::globals_detail::saved_count(save);
#define GLOBAL_SCALAR(name, def, save) n += ::ritmo::globals_detail::saved_count(save);
#define GLOBAL_TEXT(name, count, def)
#define GLOBAL_TEXT_SCALAR(name, def)
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
        return n;
    }
};

}  // namespace ritmo

#undef NO_SAVE
#undef SAVE
#undef SAVE1
#undef RITMO_GLOBALS_NAME
#undef RITMO_GLOBALS_FILE
