// game/state/level_tracks.h
// The table of level_tracks.def: the own track of each level room that the music flags
// leave silent. A name there that sounds.def lacks fails the build with the name.
#pragma once

#include <string_view>

#include "game/state/assets.h"

namespace ritmo {

struct RoomTrack {
    std::string_view room;
    int track;   // a sound of snd::
    bool looped;
};

inline constexpr RoomTrack room_tracks[] = {
#define LEVEL_TRACK(room, track, looped) {#room, snd::track, looped},
#include "game/state/level_tracks.def"
#undef LEVEL_TRACK
};

// The room's own track; nullptr for a room the table does not name.
inline const RoomTrack* room_track(std::string_view room) {
    for (const RoomTrack& r : room_tracks)
        if (r.room == room) return &r;
    return nullptr;
}

}  // namespace ritmo
