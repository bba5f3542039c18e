// game/levelflow/music_flags.h
// The music-selection flags: fifteen arrays of 0/1 flags counted from 1, which a level
// room clears and sets one of, and which the level-music selector reads. The BR and QL
// arrays follow the catalogue: array G of a pack holds the tracks of the pack's group G,
// element k the k-th entry of that group.
#pragma once

#include <optional>

#include "game/state/globals.h"
#include "game/state/levels.h"

namespace ritmo {

// The flag's element; elements past the array read 0 and write nowhere.
double& music_flag(Globals& g, MusicFlag f);
// The elements 1 to n of every array that a level room clears (105 in all); vantor3[8]
// is not among them.
int cleared_flag_count(FlagArray a);
void clear_music_flags(Globals& g);

// The flag that selects the track of a BR or QL catalogue entry; nothing for the other
// packs' entries and for indices that name no entry. BR group 3 names its elements 7
// and 8 the other way round: index 86 is brundle3[8] and 87 brundle3[7].
std::optional<MusicFlag> catalogue_music_flag(int index);
// The catalogue index whose track a BR or QL flag selects; 0 for any other flag.
int catalogue_index_of_flag(MusicFlag f);

}  // namespace ritmo
