// engine/core/globals_gen.h
// Generates a globals struct from a .def table. Before including, define
//   RITMO_GLOBALS_NAME   the struct's name
//   RITMO_GLOBALS_FILE   the table's path, as a string
// Table lines:
//   GLOBAL(name, count, default, save)        numbers: an array of `count` (used as name[i])
//   GLOBAL_SCALAR(name, default, save)        one number (used as name)
//   GLOBAL_TEXT(name, count, default)         texts: an array of `count`, never saved
//   GLOBAL_TEXT_SCALAR(name, default)         one text, never saved
// default is a number for every element, or DEFAULTS(d0, d1, ...) for elements 0, 1, ...
// (elements past the list start at 0). A saved key reads as its element's default.
// save is one of
//   NO_SAVE                                   not in the save file
//   SAVE(section, key_format, first, last)    array elements first..last; key_format is a
//                                             printf format taking the index, e.g.
//                                             "global.winner[%02d]"
//   SAVE1(section, key)                       a scalar
//   WRITE1(section, key)                      a scalar that writers store but the whole-file
//                                             load and write-back leave alone
//   KEEP(save)                                any of the above, kept across a restore
//
// A save-state restore brings back the run but not the player's progress: every global
// with a key in a save file keeps its present value, and so does one marked KEEP (a
// counter that lives only while the game runs); every other global, texts included,
// comes back from the state.
//
// Besides the struct's fields, defaults, reset, copy and JSON dump, the table gives:
//   load_saved / write_saved                  every SAVE and SAVE1 key, in table order
//   write_saved_section(ini, section)         those of one section only
//   saved_keys()                              the same keys as a list (section, key, value, default)
//   key_NAME(i) / key_NAME()                  one key of global NAME, for writers that store
//                                             only their own keys; using it on a global that
//                                             has no key is a compile error
// so that every key text is written once, in the table.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/globals.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"

#ifndef RITMO_GLOBALS_GEN_HELPERS
#define RITMO_GLOBALS_GEN_HELPERS
namespace ritmo {

// One key of the save file as the shared state holds it.
struct SavedKey {
    std::string_view section;
    std::string key;      // empty: no such key (an index outside the saved range)
    double value = 0;     // the global's value when the key was taken
    double def = 0;       // what the key reads as when the file lacks it
    bool valid() const { return !key.empty(); }
};

// Writes the key's value; an invalid key writes nothing.
inline void write_key(IniFile& ini, const SavedKey& k) {
    if (k.valid()) ini.write_real(k.section, k.key, k.value);
}
inline void delete_key(IniFile& ini, const SavedKey& k) {
    if (k.valid()) ini.delete_key(k.section, k.key);
}
// The key's number in the file, or its default when the file lacks it or it is invalid.
inline double read_key(const IniFile& ini, const SavedKey& k) {
    return k.valid() ? ini.read_real(k.section, k.key, k.def) : k.def;
}

namespace globals_detail {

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
struct Write1 {
    const char* section;
    const char* key;
};
template <class S>
struct Kept {
    S save;
};
template <class S>
Kept(S) -> Kept<S>;

// Whether the global keeps its present value when a save state is restored.
constexpr bool keeps_on_restore(const NoSave&) { return false; }
constexpr bool keeps_on_restore(const Save&) { return true; }
constexpr bool keeps_on_restore(const Save1&) { return true; }
constexpr bool keeps_on_restore(const Write1&) { return true; }
template <class S>
constexpr bool keeps_on_restore(const Kept<S>&) { return true; }
struct Defaults {
    std::initializer_list<double> values;
};

template <int>
inline constexpr bool no_key = false;

inline std::string key_for(const char* format, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, i);
    return buf;
}

inline double default_at(double def, int) { return def; }
inline double default_at(const Defaults& d, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < d.values.size() ? d.values.begin()[i] : 0.0;
}

template <std::size_t N>
void fill(NumArray<N>& a, double def) { a.fill(def); }
template <std::size_t N>
void fill(NumArray<N>& a, const Defaults& d) {
    a.fill(0);
    for (std::size_t i = 0; i < N; ++i) a.v[i] = default_at(d, static_cast<int>(i));
}
inline void fill(double& v, double def) { v = def; }

// visit(global, default, save, f) calls f(section, key, value, default) for each key the
// whole-file load and write-back cover; value is the global's element, by reference when
// the global is not const.
template <class A, class D, class F>
void visit(A& a, const D& def, const Save& s, F& f) {
    for (int i = s.first; i <= s.last; ++i) f(std::string_view(s.section), key_for(s.key_format, i), a[i], default_at(def, i));
}
template <class V, class D, class F>
void visit(V& v, const D& def, const Save1& s, F& f) {
    f(std::string_view(s.section), std::string(s.key), v, default_at(def, 0));
}
template <class V, class D, class F>
void visit(V&, const D&, const Write1&, F&) {}
template <class V, class D, class F>
void visit(V&, const D&, const NoSave&, F&) {}
template <class V, class D, class S, class F>
void visit(V& v, const D& def, const Kept<S>& k, F& f) { visit(v, def, k.save, f); }

template <int U, class A, class D>
SavedKey saved_key(const A& a, const D& def, const Save& s, int i) {
    if (i < s.first || i > s.last) return SavedKey{s.section, {}, 0, 0};
    return SavedKey{s.section, key_for(s.key_format, i), a[i], default_at(def, i)};
}
template <int U, class A, class D>
SavedKey saved_key(const A&, const D&, const NoSave&, int) {
    static_assert(no_key<U>, "this global has no key in the save file");
    return {};
}
template <int U, class D>
SavedKey saved_key(const double& v, const D& def, const Save1& s) { return SavedKey{s.section, s.key, v, default_at(def, 0)}; }
template <int U, class D>
SavedKey saved_key(const double& v, const D& def, const Write1& s) { return SavedKey{s.section, s.key, v, default_at(def, 0)}; }
template <int U, class D>
SavedKey saved_key(const double&, const D&, const NoSave&) {
    static_assert(no_key<U>, "this global has no key in the save file");
    return {};
}
template <int U, class A, class D, class S>
SavedKey saved_key(const A& a, const D& def, const Kept<S>& k, int i) { return saved_key<U>(a, def, k.save, i); }
template <int U, class D, class S>
SavedKey saved_key(const double& v, const D& def, const Kept<S>& k) { return saved_key<U>(v, def, k.save); }


}  // namespace globals_detail
}  // namespace ritmo
#endif

#define NO_SAVE ::ritmo::globals_detail::NoSave{}
#define SAVE(section, key_format, first, last) ::ritmo::globals_detail::Save{section, key_format, first, last}
#define SAVE1(section, key) ::ritmo::globals_detail::Save1{section, key}
#define WRITE1(section, key) ::ritmo::globals_detail::Write1{section, key}
#define KEEP(save) ::ritmo::globals_detail::Kept{save}
#define DEFAULTS(...) ::ritmo::globals_detail::Defaults{{__VA_ARGS__}}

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

    void assign_from(const GlobalsBase& other) override { *this = static_cast<const RITMO_GLOBALS_NAME&>(other); }

    void restore_from(const GlobalsBase& saved) override {
        const auto& o = static_cast<const RITMO_GLOBALS_NAME&>(saved);
#define GLOBAL(name, count, def, save) \
    if constexpr (!::ritmo::globals_detail::keeps_on_restore(save)) name = o.name;
#define GLOBAL_SCALAR(name, def, save) \
    if constexpr (!::ritmo::globals_detail::keeps_on_restore(save)) name = o.name;
#define GLOBAL_TEXT(name, count, def) name = o.name;
#define GLOBAL_TEXT_SCALAR(name, def) name = o.name;
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }

    void reset() override {
#define GLOBAL(name, count, def, save) ::ritmo::globals_detail::fill(name, def);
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

    // f(section, key, value, default) for every key of the whole-file load and write-back,
    // in table order; value is the global's element itself.
    template <class F>
    void visit_saved(F&& f) {
#define GLOBAL(name, count, def, save) ::ritmo::globals_detail::visit(name, def, save, f);
#define GLOBAL_SCALAR(name, def, save) ::ritmo::globals_detail::visit(name, def, save, f);
#define GLOBAL_TEXT(name, count, def)
#define GLOBAL_TEXT_SCALAR(name, def)
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
    }
    template <class F>
    void visit_saved(F&& f) const {
        const_cast<RITMO_GLOBALS_NAME&>(*this).visit_saved(
            [&f](std::string_view section, const std::string& key, double& value, double def) {
                f(section, key, static_cast<const double&>(value), def);
            });
    }

    void load_saved(const IniFile& ini) override {
        visit_saved([&ini](std::string_view section, const std::string& key, double& value, double def) {
            value = ini.read_real(section, key, def);
        });
    }

    void write_saved(IniFile& ini) const override {
        visit_saved([&ini](std::string_view section, const std::string& key, const double& value, double) {
            ini.write_real(section, key, value);
        });
    }

    void write_saved_section(IniFile& ini, std::string_view only) const {
        visit_saved([&ini, only](std::string_view section, const std::string& key, const double& value, double) {
            if (section == only) ini.write_real(section, key, value);
        });
    }

    std::vector<SavedKey> saved_keys() const {
        std::vector<SavedKey> out;
        visit_saved([&out](std::string_view section, const std::string& key, const double& value, double def) {
            out.push_back(SavedKey{section, key, value, def});
        });
        return out;
    }

    std::size_t saved_key_count() const override {
        std::size_t n = 0;
        visit_saved([&n](std::string_view, const std::string&, const double&, double) { ++n; });
        return n;
    }

    // One key per global: key_winner(3) is "global.winner[03]" of section "vantor" with
    // the value of winner[3]; an index outside the saved range gives an invalid key.
#define GLOBAL(name, count, def, save)                                        \
    template <int U = 0>                                                      \
    SavedKey key_##name(int i) const {                                        \
        return ::ritmo::globals_detail::saved_key<U>(name, def, save, i);     \
    }
#define GLOBAL_SCALAR(name, def, save)                                        \
    template <int U = 0>                                                      \
    SavedKey key_##name() const {                                             \
        return ::ritmo::globals_detail::saved_key<U>(name, def, save);        \
    }
#define GLOBAL_TEXT(name, count, def)
#define GLOBAL_TEXT_SCALAR(name, def)
#include RITMO_GLOBALS_FILE
#undef GLOBAL
#undef GLOBAL_SCALAR
#undef GLOBAL_TEXT
#undef GLOBAL_TEXT_SCALAR
};

}  // namespace ritmo

#undef NO_SAVE
#undef SAVE
#undef SAVE1
#undef WRITE1
#undef KEEP
#undef DEFAULTS
#undef RITMO_GLOBALS_NAME
#undef RITMO_GLOBALS_FILE
