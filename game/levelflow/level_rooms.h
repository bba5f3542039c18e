// game/levelflow/level_rooms.h
// The level rooms and their set-up. Every level room's set-up is one row of a table:
// the run state a level starts from (with the row's play mode, touch layout, walking
// tier and tile palettes), the level's identity value, its music-selection flag, and
// the four level services (the two tile tinters, the opening curtain, the pause button).
// The game's own thirty rooms form the first table; the level rooms that the game left
// without a set-up get rows of the same kind, with the identity their pack implies.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/levelflow/music_flags.h"

namespace ritmo {

class RoomTable;
class World;

// The eight identity values; each names one kind of level, 0 when none is in play.
enum class Identity { muspace, world, dorados, darknesy, spacelvlss, dashql, dashbr, storysounds };
inline constexpr Identity identities[] = {Identity::muspace,    Identity::world,      Identity::dorados,
                                          Identity::darknesy,   Identity::spacelvlss, Identity::dashql,
                                          Identity::dashbr,     Identity::storysounds};
double& identity_value(Globals& g, Identity id);

// The touch layout a room writes: kept as it stands, the auto-run layout (android 0,
// windows 1) or the free-movement layout (1 and 0).
enum class Layout { kept, auto_run, free_movement };

struct LevelRoom {
    std::string room;
    std::optional<Identity> identity;   // the value the room names; none for none
    double value = 0;
    // false: only the room's own identity value is written, the other seven stay.
    bool clears_identity = true;
    std::optional<MusicFlag> flag;
    double play_mode = 1;   // 1 auto-run, 2 free movement
    Layout layout = Layout::kept;
    double walking_tier = 3;
    bool palettes = false;  // g.color[1] 4 and g.color[2] 22
};

// The game's thirty level rooms with a set-up.
std::span<const LevelRoom> game_level_rooms();
// Every other level room: the BR pack, the QL catalogue rooms, the SW list, the classic
// twins, the hard level and the other special rooms.
const std::vector<LevelRoom>& further_level_rooms();
// The row of a level room, from either table; nullptr for any other room.
const LevelRoom* level_room(std::string_view room);

// The set-up of a row: run state, identity, music, then the services, in that order.
void set_up_level_room(World& w, const LevelRoom& row);

// Registers the set-up of every row.
void register_level_rooms(RoomTable& rooms);

}  // namespace ritmo
