// game/state/catalogue.h
// The level browser's catalogue, generated from catalogue.def: 100 entries, each found
// by its category and index, each entering one level room.
#pragma once

#include <span>

namespace ritmo {

struct CatalogueEntry {
    int index;          // 1-9, 11-19 .. 41-49 (QL); 51-72, 75-77, 80-89, 91-93 (BR); 101-105 .. 131-134
    int category;       // 1 the QL pack, 2 the BR pack, 3 the other packs
    int group;          // 1 to 5, the run of indices inside the category
    const char* room;
    const char* title;
};

inline constexpr CatalogueEntry catalogue_entries[] = {
#define ENTRY(index, category, group, room, title) {index, category, group, #room, title},
#define NAME(room, title)
#include "game/state/catalogue.def"
#undef NAME
#undef ENTRY
};

// A level the browser does not list, by the name it shows on its pack page.
struct CatalogueName {
    const char* room;
    const char* title;
};

inline constexpr CatalogueName catalogue_names[] = {
#define ENTRY(index, category, group, room, title)
#define NAME(room, title) {#room, title},
#include "game/state/catalogue.def"
#undef NAME
#undef ENTRY
};

inline std::span<const CatalogueEntry> catalogue() { return catalogue_entries; }

// The entry of a category and index; nullptr when the pair names none.
inline const CatalogueEntry* catalogue_entry(int category, int index) {
    for (const CatalogueEntry& e : catalogue_entries)
        if (e.category == category && e.index == index) return &e;
    return nullptr;
}

}  // namespace ritmo
