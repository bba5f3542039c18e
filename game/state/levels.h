// game/state/levels.h
// The level rows, generated from levels.def: every level room with its pack, its coins,
// its track (and whether it loops) and what its set-up writes. The level flow sets a room up by its row; the
// tools read a room's pack and coins here.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/state/globals.h"
#include "game/state/kinds/none.h"
#include "game/state/run_state.h"
#include "game/state/sounds.h"

namespace ritmo {

// The eight identity values; each names one kind of level, 0 when none is in play.
enum class Identity { muspace, world, dorados, darknesy, spacelvlss, dashql, dashbr, storysounds };
inline constexpr Identity identities[] = {Identity::muspace,    Identity::world,      Identity::dorados,
                                          Identity::darknesy,   Identity::spacelvlss, Identity::dashql,
                                          Identity::dashbr,     Identity::storysounds};

// The element of the globals an identity is: g.muspace[0], g.world[1] and so on.
inline double& identity_value(Globals& g, Identity id) {
    switch (id) {
        case Identity::muspace: return g.muspace[0];
        case Identity::world: return g.world[1];
        case Identity::dorados: return g.dorados[1];
        case Identity::darknesy: return g.darknesy[1];
        case Identity::spacelvlss: return g.spacelvlss[1];
        case Identity::dashql: return g.dashql[0];
        case Identity::dashbr: return g.dashbr[0];
        case Identity::storysounds: break;
    }
    return g.storysounds[1];
}

// No level of any pack is in play: no track plays and nothing would count as completed.
inline void clear_identities(Globals& g) {
    for (Identity id : identities) identity_value(g, id) = 0;
}

// The music-selection flags: fifteen arrays of 0/1 flags counted from 1 (see
// game/levelflow/music_flags.h).
enum class FlagArray {
    vantor1, vantor2, vantor3, vantor4, vantor5,
    brundle1, brundle2, brundle3, brundle4, brundle5,
    quillon1, quillon2, quillon3, quillon4, quillon5,
};

struct MusicFlag {
    FlagArray array;
    int element;   // from 1
    bool operator==(const MusicFlag&) const = default;
};

struct LevelRow {
    const char* room = "";
    const char* pack = "";  // its design's name in tools/packs.def
    bool coins = false;
    int track = k::NONE;    // the sound its level music starts; k::NONE for none
    bool own_track = false;   // started by the room in play, since no flag or identity value names it
    bool track_loops = false;
    std::optional<Identity> identity;   // the value the room names; none for none
    double value = 0;
    // false: only the room's own identity value is written, the other seven stay.
    bool clears_identity = true;
    std::optional<MusicFlag> flag;
    bool catalogue_flag = false;   // the flag is its catalogue entry's
    double play_mode = 1;          // 1 auto-run, 2 free movement
    Layout layout = Layout::kept;
    double walking_tier = 3;
    bool palettes = false;         // g.color[1] 4 and g.color[2] 22

    constexpr RunStart run_start() const { return RunStart{play_mode, layout, walking_tier, palettes}; }
};

// The track column names a sound, or NONE.
namespace track_column {
using namespace snd;
inline constexpr int NONE = k::NONE;
}  // namespace track_column

inline constexpr LevelRow level_rows[] = {
#define ID(name, v) std::optional<Identity>(Identity::name), v, true
#define ONLY(name, v) std::optional<Identity>(Identity::name), v, false
#define NO_ID std::optional<Identity>(), 0, true
#define FLAG(a, n) std::optional<MusicFlag>(MusicFlag{FlagArray::a, n}), false
#define CATALOGUE std::optional<MusicFlag>(), true
#define NO_FLAG std::optional<MusicFlag>(), false
#define PICKED(sound) track_column::sound, false
#define OWN(sound) track_column::sound, true
#define LEVEL(room, pack, coins, track, loop, identity, flag, mode, layout, tier, palettes)          \
    {#room, #pack, coins != 0, track, loop != 0, identity, flag, mode, Layout::layout, tier, palettes != 0},
#include "game/state/levels.def"
#undef LEVEL
#undef OWN
#undef PICKED
#undef NO_FLAG
#undef CATALOGUE
#undef FLAG
#undef NO_ID
#undef ONLY
#undef ID
};

inline std::span<const LevelRow> levels() { return level_rows; }

// The row of a level room; nullptr for any other room.
inline const LevelRow* level_room(std::string_view room) {
    for (const LevelRow& r : level_rows)
        if (room == r.room) return &r;
    return nullptr;
}

// The row of a level room that starts its own track; nullptr for any other room.
inline const LevelRow* own_track_row(std::string_view room) {
    const LevelRow* r = level_room(room);
    return r && r->own_track ? r : nullptr;
}

}  // namespace ritmo
