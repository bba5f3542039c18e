// game/state/sounds.h
// Sound numbers by name: snd::Menu_SC and so on, in the order of sounds.def.
#pragma once

namespace ritmo::snd {
enum : int {
#define SOUND(name, length, recipe, tempo) name,
#include "game/state/sounds.def"
#undef SOUND
};
}  // namespace ritmo::snd
