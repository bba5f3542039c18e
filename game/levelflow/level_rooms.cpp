#include "game/levelflow/level_rooms.h"

#include <string>

#include "engine/core/world.h"
#include "game/state/catalogue.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"

namespace ritmo {

namespace {

using enum Identity;
using enum FlagArray;
constexpr Layout kept = Layout::kept, auto_run = Layout::auto_run, free_movement = Layout::free_movement;

LevelRoom row(const char* room, std::optional<Identity> id, double value, std::optional<MusicFlag> flag,
              double play_mode, Layout layout, bool palettes = false) {
    LevelRoom r;
    r.room = room;
    r.identity = id;
    r.value = value;
    r.flag = flag;
    r.play_mode = play_mode;
    r.layout = layout;
    r.palettes = palettes;
    return r;
}

LevelRoom story_room() {
    LevelRoom r = row("R_STORY_01", storysounds, 1, std::nullopt, 2, free_movement, true);
    r.walking_tier = 2;
    return r;
}

// Writes g.world[1] 0 and leaves the other seven values as the rooms before left them.
LevelRoom empty_room() {
    LevelRoom r = row("VACIO_1_8", world, 0, std::nullopt, 1, auto_run);
    r.clears_identity = false;
    return r;
}

// QL_DECEPTION writes g.muspace[0] 4 and then 5, LVL_DORADO_02 g.world[1] 1 and then 0:
// only the last write of each counts, so the rows hold those.
const LevelRoom thirty[] = {
    row("DN_ROCKIN", darknesy, 1, MusicFlag{vantor1, 1}, 1, auto_run),
    row("DN_FLAVORED", darknesy, 2, MusicFlag{vantor1, 2}, 1, auto_run),
    row("DN_MEMORIES", darknesy, 3, MusicFlag{vantor1, 3}, 1, auto_run),
    row("DN_HUNTER", darknesy, 4, MusicFlag{vantor1, 4}, 1, auto_run),
    row("DN_MEDUSA", darknesy, 5, MusicFlag{vantor1, 5}, 1, auto_run),
    row("SP_NEVERMIND", spacelvlss, 1, MusicFlag{vantor2, 1}, 1, auto_run),
    row("SP_GRAVITY", spacelvlss, 2, MusicFlag{vantor2, 2}, 1, auto_run),
    row("SP_CURE", spacelvlss, 3, MusicFlag{vantor2, 3}, 1, auto_run),
    row("QL_WILDFIRE", muspace, 1, MusicFlag{vantor3, 1}, 1, kept, true),
    row("QL_NOM_NOM_NOM", muspace, 2, MusicFlag{vantor3, 2}, 1, kept),
    row("QL_MY_PET_DINO", muspace, 3, MusicFlag{vantor3, 3}, 1, kept),
    row("QL_HIT_EM_LIKE", muspace, 4, MusicFlag{vantor3, 4}, 1, kept),
    row("QL_DECEPTION", muspace, 5, MusicFlag{vantor3, 5}, 1, kept),
    row("QL_PARTY_TIME", muspace, 7, MusicFlag{vantor3, 6}, 1, kept),
    row("QL_OMNITRIX", muspace, 8, MusicFlag{vantor5, 1}, 1, auto_run),
    row("QL_LULLABY", dashql, 1, MusicFlag{quillon1, 1}, 1, auto_run),
    row("QL_LIGTH", dashql, 2, MusicFlag{quillon1, 2}, 1, auto_run),
    row("QL_SUPER_DUPER", dashql, 3, MusicFlag{quillon1, 3}, 1, auto_run),
    row("LVL_01_WORLD_01", world, 2, MusicFlag{vantor4, 1}, 2, kept, true),
    row("LVL_01_WORLD_02", world, 1, MusicFlag{vantor4, 2}, 2, kept, true),
    row("LVL_01_WORLD_03", world, 3, MusicFlag{vantor4, 3}, 2, kept, true),
    row("LVL_01_WORLD_04", world, 4, MusicFlag{vantor4, 4}, 2, free_movement, true),
    row("LVL_01_WORLD_05", world, 5, MusicFlag{vantor4, 5}, 2, kept, true),
    row("LVL_DORADO_01", dorados, 1, MusicFlag{vantor4, 1}, 2, kept, true),
    row("LVL_DORADO_02", dorados, 2, MusicFlag{vantor4, 2}, 2, kept, true),
    row("LVL_DORADO_03", dorados, 3, MusicFlag{vantor4, 3}, 2, kept, true),
    row("LVL_DORADO_04", dorados, 4, MusicFlag{vantor4, 4}, 2, free_movement, true),
    row("LVL_DORADO_05", dorados, 5, MusicFlag{vantor4, 5}, 2, kept, true),
    story_room(),
    empty_room(),
};

// The level rooms the game gives no set-up run with whatever the rooms before them left,
// which can credit a finished level to the wrong pack, or to none and leave the player
// in it. Each gets a row with the identity its pack implies and, where the track table
// has a track for its catalogue index, that track's flag.
std::vector<LevelRoom> make_further_rooms() {
    std::vector<LevelRoom> out;
    out.push_back(row("R_BR_01", dashbr, 1, std::nullopt, 1, auto_run));
    for (const CatalogueEntry& e : catalogue()) {
        if (e.category == 2) out.push_back(row(e.room, dashbr, 1, catalogue_music_flag(e.index), 1, auto_run));
        else if (e.category == 1 && e.index > 3)
            out.push_back(row(e.room, std::nullopt, 0, catalogue_music_flag(e.index), 1, auto_run));
    }
    static const char* const sw[] = {"R_SW_01", "R_SW_02", "R_SW_03", "R_SW_04", "R_SW_05"};
    for (const char* room : sw) out.push_back(row(room, muspace, 6, std::nullopt, 1, auto_run));
    static const char* const twins[] = {"NIVEL_01", "NIVEL_02", "NIVEL_03", "NIVEL_04", "NIVEL_05"};
    for (int k = 1; k <= 5; ++k) out.push_back(row(twins[k - 1], muspace, k, std::nullopt, 1, kept));
    out.push_back(row("LVL_01_WORLD_08", world, 8, std::nullopt, 2, free_movement));
    out.push_back(row("QL_HALLOWEEN_2", std::nullopt, 0, std::nullopt, 1, auto_run));
    out.push_back(row("QL_RIVALS", std::nullopt, 0, std::nullopt, 1, auto_run));
    out.push_back(row("R_NIVEL_PRUEBA", std::nullopt, 0, std::nullopt, 1, auto_run));
    return out;
}

void write_run_state(Globals& g, const LevelRoom& r) {
    g.mododejuego = r.play_mode;
    g.mododejuegoreal = r.play_mode;
    if (r.layout == Layout::auto_run) {
        g.android = 0;
        g.windows = 1;
    } else if (r.layout == Layout::free_movement) {
        g.android = 1;
        g.windows = 0;
    }
    g.valocidad[1] = r.walking_tier;
    g.velocidad[0] = 1;
    g.gravedad[0] = 1;
    g.dimension[0] = 0;
    g.modo[0] = 0;
    g.modo[1] = 0;
    g.zoom[0] = 0;
    g.color[0] = 0;
    g.flip = 0;
    g.xxx = 1;
    g.libreview[0] = 1;
    g.librevuelo[0] = 0;
    g.juego[0] = 1;
    g.frapsxd[0] = 60;
    g.cuadros[0] = 60;
    if (r.palettes) {
        g.color[1] = 4;
        g.color[2] = 22;
    }
}

void write_identity(Globals& g, const LevelRoom& r) {
    if (r.clears_identity)
        for (Identity id : identities) identity_value(g, id) = 0;
    if (r.identity) identity_value(g, *r.identity) = r.value;
}

// A completion that no route claims goes back to the menu the level was entered from;
// restarts and the warm-up enter the room from itself and keep what was recorded.
void remember_entry(World& w) {
    const std::string& from = w.room().entered_from;
    if (!from.empty() && !level_room(from)) globals_of(w).entry_menu_room = from;
}

}  // namespace

double& identity_value(Globals& g, Identity id) {
    switch (id) {
        case muspace: return g.muspace[0];
        case world: return g.world[1];
        case dorados: return g.dorados[1];
        case darknesy: return g.darknesy[1];
        case spacelvlss: return g.spacelvlss[1];
        case dashql: return g.dashql[0];
        case dashbr: return g.dashbr[0];
        case storysounds: break;
    }
    return g.storysounds[1];
}

std::span<const LevelRoom> game_level_rooms() { return thirty; }

const std::vector<LevelRoom>& further_level_rooms() {
    static const std::vector<LevelRoom> rooms = make_further_rooms();
    return rooms;
}

const LevelRoom* level_room(std::string_view room) {
    for (const LevelRoom& r : thirty)
        if (r.room == room) return &r;
    for (const LevelRoom& r : further_level_rooms())
        if (r.room == room) return &r;
    return nullptr;
}

void set_up_level_room(World& w, const LevelRoom& r) {
    Globals& g = globals_of(w);
    write_run_state(g, r);
    write_identity(g, r);
    clear_music_flags(g);
    if (r.flag) music_flag(g, *r.flag) = 1;
    remember_entry(w);
    // The background tinter reads the palettes as it is made, so they are written first.
    w.create_instance(k::O_TILES_TEMATICOS, 0, 0);
    w.create_instance(k::O_TILES_FONDOS, 0, 0);
    w.create_instance(k::OPEN, 0, 0);
    w.create_instance(k::O_PAUSE, 850, 30);
}

void register_level_rooms(RoomTable& rooms) {
    for (const LevelRoom& r : thirty) rooms.set_setup(r.room, [&r](World& w) { set_up_level_room(w, r); });
    for (const LevelRoom& r : further_level_rooms())
        rooms.set_setup(r.room, [&r](World& w) { set_up_level_room(w, r); });
}

}  // namespace ritmo
