// game/beatgame/save.h
// "datos.ini", the mini game's own save file: section "NIVELES", keys "global.nivel[01]"
// to "global.nivel[12]", 1 once a stage is completed; a missing file or key reads 0.
// Each reader and writer opens the file, does its work and closes it at once. A failed
// write is said on standard error, once a run; the flag in memory stands.
#pragma once

#include <string>

namespace ritmo {

class World;

inline constexpr const char* beat_save_file = "datos.ini";
inline constexpr const char* beat_save_section = "NIVELES";

// "global.nivel[07]" for stage 7.
std::string beat_stage_key(int stage);

// Reads the flags of stages first .. last into g.nivel.
void read_beat_flags(World& w, int first, int last);
// Completion: stage k's flag 1 in memory, its key deleted and written again with 1; no
// other key is touched. A stage outside 1 to 12 writes nothing.
void save_beat_completion(World& w, double stage);

// The mini game's entry values, in their order, then all twelve flags read from the file
// and written straight back, so the file holds every key from then on.
void give_beat_entry_values(World& w);

}  // namespace ritmo
