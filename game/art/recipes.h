// game/art/recipes.h
// The game's sounds, synthesised: each recipe of recipes.def as calls into
// engine/audio/synth. A recipe without a dedicated sound of its own is read by its name
// and the sound's (a "JUMP" rises, a "DEATH" crashes, a long one is music), so a line
// added to sounds.def always makes some sound, and music is seeded by the sound's name,
// so every level track is a loop of its own.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/sounds.h"

namespace ritmo {

// How a sound is synthesised: the recipe column of sounds.def.
enum SoundRecipe : int {
#define RECIPE(name) name,
#include "game/art/recipes.def"
#undef RECIPE
};

// The recipe's name as recipes.def spells it; "" for a number it does not have.
std::string_view recipe_name(int recipe);

// Mono samples at the given rate, exactly the sound's length long (a looping sound
// joins its end to its start). The same sound gives the same samples every time.
std::vector<float> synthesise_sound(const SoundInfo& sound, int sample_rate);

}  // namespace ritmo
