/*
 * Keeps the stage flags in memory and in the save file in step. Entry loads the flags and writes
 * them back, and a completion sets one flag in memory before it touches the file. Writers end in
 * close_or_tell, so a failed save is reported without stopping play.
 */
#include "game/beatgame/save.h"

#include <atomic>
#include <cstdio>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "engine/draw/colour.h"
#include "engine/io/ini.h"
#include "game/state/globals.h"

namespace ritmo {

namespace {

std::atomic<bool> told_failed_write{false};

void close_or_tell(IniFile& ini) {
    if (ini.close()) return;
    // The exchange sets the mark and returns the old value in one operation, so only the first
    // failure prints.
    if (!told_failed_write.exchange(true))
        std::fprintf(stderr, "%s: could not be saved (%s); the stages completed stay marked until the game ends\n",
                     beat_save_file, ini.error().c_str());
}

// The stage number k, when a value is exactly one of 1 to 12; else 0.
int stage_number(double v) {
    for (int k = 1; k <= 12; ++k)
        if (real_eq(v, k)) return k;
    return 0;
}

}  // namespace

std::string beat_stage_key(int stage) {
    char key[32];
    std::snprintf(key, sizeof key, "global.nivel[%02d]", stage);
    return key;
}

void read_beat_flags(World& w, int first, int last) {
    Globals& g = globals_of(w);
    IniFile ini;
    ini.open(beat_save_file);
    // Both ends are included and neither is checked, so the caller must keep them within g.nivel.
    for (int k = first; k <= last; ++k) g.nivel[k] = ini.read_real(beat_save_section, beat_stage_key(k), 0);
    ini.close();
}

void save_beat_completion(World& w, double stage) {
    IniFile ini;
    ini.open(beat_save_file, IniFile::Access::update);
    // A value such as 2.5 matches no stage and gives 0, which skips both the flag and the key.
    if (const int k = stage_number(stage)) {
        globals_of(w).nivel[k] = 1;
        ini.delete_key(beat_save_section, beat_stage_key(k));
        ini.write_real(beat_save_section, beat_stage_key(k), 1);
    }
    close_or_tell(ini);
}

void give_beat_entry_values(World& w) {
    Globals& g = globals_of(w);
    g.page = 1;
    g.velocidad[0] = 0;
    g.tema = 1;
    g.colorbeat = make_colour_rgb(0, 255, 255);
    g.nspeed = 0;
    g.mensajes[0] = 0;
    g.player = 0;
    g.xang[0] = 0;
    g.gravedad[0] = 1;
    g.menus = 1;
    // The read must come before the write below, or flags left in memory would replace the saved
    // ones.
    read_beat_flags(w, 1, 12);
    IniFile ini;
    ini.open(beat_save_file, IniFile::Access::update);
    for (int k = 1; k <= 12; ++k) ini.write_real(beat_save_section, beat_stage_key(k), g.nivel[k]);
    close_or_tell(ini);
}

}  // namespace ritmo
