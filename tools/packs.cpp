#include "tools/packs.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/base/real.h"
#include "game/levelflow/level_rooms.h"

namespace ritmo {

namespace {

std::vector<double> tiers_of(const char* text) {
    std::vector<double> out;
    std::istringstream in(text);
    for (double f; in >> f;) out.push_back(f);
    return out;
}

const std::vector<Pack>& pack_table() {
    static const std::vector<Pack> table = {
#define PACK(NAME, TITLE, FIRST, LAST, DENSITY, WINDOW, TIERS, ELEMENTS) \
    Pack{#NAME, TITLE, FIRST, LAST, DENSITY, WINDOW, tiers_of(TIERS), ELEMENTS},
#include "tools/packs.def"
#undef PACK
    };
    return table;
}

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The pack a level room belongs to, by name.
std::string pack_name(const std::string& room) {
    static const char* const classics[] = {"QL_WILDFIRE", "QL_NOM_NOM_NOM", "QL_MY_PET_DINO", "QL_HIT_EM_LIKE",
                                           "QL_DECEPTION"};
    static const char* const specials[] = {"QL_PARTY_TIME", "QL_OMNITRIX", "QL_HALLOWEEN_2", "QL_RIVALS",
                                           "R_NIVEL_PRUEBA", "VACIO_1_8"};
    if (room == "R_STORY_01") return "story";
    if (room == "LVL_01_WORLD_08") return "hard";
    if (starts(room, "LVL_01_WORLD_")) return "worlds";
    if (starts(room, "LVL_DORADO_")) return "gold";
    for (const char* c : classics)
        if (room == c) return "classic";
    if (starts(room, "NIVEL_")) return "classic";
    for (const char* c : specials)
        if (room == c) return "special";
    if (room == "R_BR_01" || starts(room, "BR_NIVEL_")) return "br";
    if (starts(room, "DN_")) return "dn";
    if (starts(room, "SP_")) return "sp";
    if (starts(room, "R_SW_")) return "sw";
    return "ql";
}

bool coin_level(const std::string& room) {
    for (int n = 1; n <= 5; ++n) {
        if (room == "LVL_01_WORLD_0" + std::to_string(n) || room == "LVL_DORADO_0" + std::to_string(n)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> element_names(unsigned elements) {
    static const char* const names[] = {"spikes", "double spikes", "thin spikes", "pits",   "platforms",
                                        "pads",   "orbs",          "speed",       "gravity", "ship",
                                        "UFO",    "ball",          "wave",        "swing",  "robot",
                                        "teleports", "zoom",       "colours",     "backgrounds"};
    std::vector<std::string> out;
    for (unsigned bit = 0; bit < std::size(names); ++bit)
        if (elements & (1u << bit)) out.push_back(names[bit]);
    return out;
}

std::span<const Pack> packs() { return pack_table(); }

int LevelPlan::window_at(int fps) const {
    const int w = pack ? pack->window : 1;
    return fps == 30 ? std::max(1, w / 2) : w;
}

std::vector<std::string> every_level_room() {
    std::vector<std::string> out;
    for (const LevelRoom& r : game_level_rooms()) out.push_back(r.room);
    for (const LevelRoom& r : further_level_rooms()) out.push_back(r.room);
    return out;
}

LevelPlan level_plan(const std::string& room) {
    LevelPlan plan;
    const std::vector<Pack>& table = pack_table();
    const std::string name = pack_name(room);
    unsigned before = 0;
    for (const Pack& p : table) {
        if (p.name == name) {
            plan.pack = &p;
            break;
        }
        before |= p.elements;
    }
    if (!plan.pack) plan.pack = &table.front();
    plan.introduced = plan.pack->elements & ~before;
    std::vector<std::string> mates;
    for (const std::string& r : every_level_room())
        if (pack_name(r) == name) mates.push_back(r);
    plan.count = std::max<int>(1, static_cast<int>(mates.size()));
    plan.position = static_cast<int>(std::find(mates.begin(), mates.end(), room) - mates.begin());
    if (plan.position >= plan.count) plan.position = 0;
    const double along = plan.count > 1 ? static_cast<double>(plan.position) / (plan.count - 1) : 0;
    plan.seconds = std::round(plan.pack->first_seconds + along * (plan.pack->last_seconds - plan.pack->first_seconds));
    const LevelRoom* row = level_room(room);
    plan.free_movement = row && real_eq(row->play_mode, 2);
    plan.coins = coin_level(room);
    return plan;
}

}  // namespace ritmo
