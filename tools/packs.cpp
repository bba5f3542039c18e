/*
 * Turns the pack table and the level rows into the plan by which a level is laid out. The table is
 * expanded once from packs.def and its order carries meaning: what a pack introduces is worked out
 * from the packs listed before it. level_plan finds the room's pack by name, then gathers the
 * rooms that share it, and reads the level's place, track length and run position from that list.
 */
#include "tools/packs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/base/real.h"
#include "game/state/levels.h"

namespace ritmo {

namespace {

// Reads numbers parted by whitespace until one fails to parse, so "1 1.2" gives two entries, and a
// word among the numbers ends the list there without an error.
std::vector<double> tiers_of(const char* text) {
    std::vector<double> out;
    std::istringstream in(text);
    for (double f; in >> f;) out.push_back(f);
    return out;
}

// Built on the first call and kept for the program's life, so the Pack pointers in plans and the
// span from packs() stay valid.
const std::vector<Pack>& pack_table() {
    static const std::vector<Pack> table = {
#define PACK(NAME, TITLE, FIRST, LAST, DENSITY, TIERS, ELEMENTS, EFFECTS) \
    Pack{#NAME, TITLE, FIRST, LAST, DENSITY, tiers_of(TIERS), ELEMENTS, EFFECTS},
#define DIFFICULTY(...)
#include "tools/packs.def"
#undef DIFFICULTY
#undef PACK
    };
    return table;
}

// The pack a level room belongs to, by its level row; a room with none is laid out as a
// QL level.
std::string pack_name(const std::string& room) {
    const LevelRow* row = level_room(room);
    return row ? row->pack : "ql";
}

}  // namespace

// A name's index is its bit number, so this list must keep the order of PackElement: elements 9
// (bits 0 and 3) gives "spikes" and "pits".
std::vector<std::string> element_names(unsigned elements) {
    static const char* const names[] = {"spikes", "double spikes", "thin spikes", "pits",   "platforms",
                                        "pads",   "orbs",          "speed",       "gravity", "ship",
                                        "UFO",    "ball",          "wave",        "swing",  "robot",
                                        "teleports", "zoom",       "colours",     "backgrounds", "mini",
                                        "mirror",    "angles",     "moving objects",
                                        "far zoom",  "spin",       "camera",      "falling blocks", "walker",
                                        "spider",    "voider",     "legacy cube"};
    std::vector<std::string> out;
    for (unsigned bit = 0; bit < std::size(names); ++bit)
        if (elements & (1u << bit)) out.push_back(names[bit]);
    return out;
}

std::span<const Pack> packs() { return pack_table(); }

std::vector<std::string> every_level_room() {
    std::vector<std::string> out;
    for (const LevelRow& r : levels()) out.push_back(r.room);
    return out;
}

LevelPlan level_plan(const std::string& room) {
    LevelPlan plan;
    const std::vector<Pack>& table = pack_table();
    const std::string name = pack_name(room);
    unsigned before = 0;
    // Gathers the elements of the packs ahead of this one and stops at the match, before its own
    // elements are added.
    for (const Pack& p : table) {
        if (p.name == name) {
            plan.pack = &p;
            break;
        }
        before |= p.elements;
    }
    // When no name matched, `before` holds the elements of every pack, so the first pack stands in
    // with nothing introduced.
    if (!plan.pack) plan.pack = &table.front();
    plan.introduced = plan.pack->elements & ~before;
    std::vector<std::string> mates;
    for (const std::string& r : every_level_room())
        if (pack_name(r) == name) mates.push_back(r);
    plan.count = std::max<int>(1, static_cast<int>(mates.size()));
    plan.position = static_cast<int>(std::find(mates.begin(), mates.end(), room) - mates.begin());
    // A room that is not in the list is found at its end, and takes place 0.
    if (plan.position >= plan.count) plan.position = 0;
    // A pack of one gets 0 here, and so the first length, while LevelPlan::along() gives it 0.5.
    // With five levels from 40 to 60 seconds, position 2 gives 0.5 and 50 seconds.
    const double along = plan.count > 1 ? static_cast<double>(plan.position) / (plan.count - 1) : 0;
    plan.seconds = std::round(plan.pack->first_seconds + along * (plan.pack->last_seconds - plan.pack->first_seconds));
    const LevelRow* row = level_room(room);
    plan.free_movement = row && real_eq(row->play_mode, 2);
    plan.coins = row && row->coins;
    // Levels of play mode 2 are left out, so the numbering has no holes where they stand; such a
    // level itself falls back to run position 0.
    std::vector<std::string> runs;
    for (const std::string& r : mates)
        if (const LevelRow* mate = level_room(r); !mate || !real_eq(mate->play_mode, 2)) runs.push_back(r);
    plan.runs_count = std::max<int>(1, static_cast<int>(runs.size()));
    plan.runs_position = static_cast<int>(std::find(runs.begin(), runs.end(), room) - runs.begin());
    if (plan.runs_position >= plan.runs_count) plan.runs_position = 0;
    return plan;
}

}  // namespace ritmo
