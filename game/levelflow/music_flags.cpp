/*
 * Resolves a flag, named by an array and an element counted from 1, to its place in the globals,
 * and maps BR and QL catalogue indices to flags and back. One table drives the clearing and both
 * mappings. A level room's set-up clears the listed flags first and then sets at most one, so no
 * earlier level's choice among them stays on.
 */
#include "game/levelflow/music_flags.h"

#include "game/state/catalogue.h"

namespace ritmo {

namespace {

struct ArrayInfo {
    FlagArray array;
    int cleared;    // elements 1 to this are cleared by a level room
    int category;   // the catalogue category whose groups it follows, 0 none
    int group;
};

// Rows stand in the order of the FlagArray values, since info() uses the value as an index; a
// misplaced row would give another array's count and group.
constexpr ArrayInfo arrays[] = {
    {FlagArray::vantor1, 5, 0, 0},   {FlagArray::vantor2, 3, 0, 0},   {FlagArray::vantor3, 7, 0, 0},
    {FlagArray::vantor4, 5, 0, 0},   {FlagArray::vantor5, 1, 0, 0},   {FlagArray::brundle1, 22, 2, 1},
    {FlagArray::brundle2, 3, 2, 2},  {FlagArray::brundle3, 10, 2, 3}, {FlagArray::brundle4, 3, 2, 4},
    {FlagArray::brundle5, 1, 0, 0},  {FlagArray::quillon1, 9, 1, 1},  {FlagArray::quillon2, 9, 1, 2},
    {FlagArray::quillon3, 9, 1, 3},  {FlagArray::quillon4, 9, 1, 4},  {FlagArray::quillon5, 9, 1, 5},
};

const ArrayInfo& info(FlagArray a) { return arrays[static_cast<int>(a)]; }

// Elements 7 and 8 of BR group 3 select each other's entry.
int swapped(FlagArray a, int k) {
    // 15 - k turns 7 into 8 and 8 into 7, so one function serves both directions.
    if (a == FlagArray::brundle3 && (k == 7 || k == 8)) return 15 - k;
    return k;
}

// The first index of a catalogue group; 0 when the catalogue has no such group.
int first_index(int category, int group) {
    // The first match is the base for counting, so a group's entries need consecutive indices,
    // lowest first.
    for (const CatalogueEntry& e : catalogue())
        if (e.category == category && e.group == group) return e.index;
    return 0;
}

}  // namespace

double& music_flag(Globals& g, MusicFlag f) {
    switch (f.array) {
        case FlagArray::vantor1: return g.vantor1[f.element];
        case FlagArray::vantor2: return g.vantor2[f.element];
        case FlagArray::vantor3: return g.vantor3[f.element];
        case FlagArray::vantor4: return g.vantor4[f.element];
        case FlagArray::vantor5: return g.vantor5[f.element];
        case FlagArray::brundle1: return g.brundle1[f.element];
        case FlagArray::brundle2: return g.brundle2[f.element];
        case FlagArray::brundle3: return g.brundle3[f.element];
        case FlagArray::brundle4: return g.brundle4[f.element];
        case FlagArray::brundle5: return g.brundle5[f.element];
        case FlagArray::quillon1: return g.quillon1[f.element];
        case FlagArray::quillon2: return g.quillon2[f.element];
        case FlagArray::quillon3: return g.quillon3[f.element];
        case FlagArray::quillon4: return g.quillon4[f.element];
        case FlagArray::quillon5: break;
    }
    return g.quillon5[f.element];
}

int cleared_flag_count(FlagArray a) { return info(a).cleared; }

void clear_music_flags(Globals& g) {
    for (const ArrayInfo& a : arrays)
        for (int k = 1; k <= a.cleared; ++k) music_flag(g, {a.array, k}) = 0;
}

std::optional<MusicFlag> catalogue_music_flag(int index) {
    const CatalogueEntry* entry = nullptr;
    for (const CatalogueEntry& e : catalogue())
        if (e.index == index) entry = &e;
    if (!entry) return std::nullopt;
    // For index 86, BR group 3 starts at 80, so 86 - 80 + 1 gives position 7, swapped to
    // brundle3[8].
    for (const ArrayInfo& a : arrays)
        if (a.category == entry->category && a.group == entry->group)
            return MusicFlag{a.array, swapped(a.array, index - first_index(a.category, a.group) + 1)};
    return std::nullopt;
}

int catalogue_index_of_flag(MusicFlag f) {
    const ArrayInfo& a = info(f.array);
    if (a.category == 0 || f.element < 1 || f.element > a.cleared) return 0;
    // The way back: brundle3[8] swaps to 7, and 80 + 7 - 1 gives 86.
    return first_index(a.category, a.group) + swapped(f.array, f.element) - 1;
}

}  // namespace ritmo
