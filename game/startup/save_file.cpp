#include "game/startup/save_file.h"

#include "engine/base/real.h"
#include "engine/core/world.h"

namespace ritmo {

SaveFileWriter::SaveFileWriter(World& w) : g_(globals_of(w)) { ini_.open(main_save_file); }

SaveFileWriter& SaveFileWriter::write(const SavedKey& k) {
    write_key(ini_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::rewrite(const SavedKey& k) {
    delete_key(ini_, k);
    write_key(ini_, k);
    return *this;
}

SaveFileWriter& SaveFileWriter::write_section(std::string_view section) {
    g_.write_saved_section(ini_, section);
    return *this;
}

void load_save_file(World& w) {
    Globals& g = globals_of(w);
    {
        IniFile ini;
        ini.open(main_save_file);
        g.load_saved(ini);
        ini.close();
    }
    {
        IniFile ini;
        ini.open(main_save_file);
        g.write_saved(ini);
        ini.close();
    }
    if (real_eq(g.fps_override, 60) || real_eq(g.fps_override, 30)) g.sistemafps = g.fps_override;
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

// The coin section is named through one of its keys, so its text stays in the table.
void save_coins(World& w) { SaveFileWriter(w).write_section(globals_of(w).key_monedasxd().section); }

void save_icon_choices(World& w) {
    const Globals& g = globals_of(w);
    save_keys(w, {g.key_cubosnew(0), g.key_navesnew(0), g.key_ufosnew(0), g.key_ballsnew(0), g.key_wavesnew(0),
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
