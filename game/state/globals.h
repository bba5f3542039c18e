// game/state/globals.h
// The game's shared state: struct Globals, generated from globals.def.
#pragma once

#define RITMO_GLOBALS_NAME Globals
#define RITMO_GLOBALS_FILE "game/state/globals.def"
#include "engine/core/globals_gen.h"

#include "engine/core/world.h"

namespace ritmo {

inline Globals& globals_of(World& w) { return w.globals<Globals>(); }
inline Globals& globals_of(const Instance& i) { return i.world().globals<Globals>(); }

}  // namespace ritmo
