// game/beatgame/beat.h
// The words the beat mini game's kinds share: the play room's field, the speed class
// that picks a column of every rate table, the player's mode, and where the player is.
// The mini game runs at 60 steps a second in every room of its own, so its constants are
// single values, never the game's 60/30 pairs.
#pragma once

#include <array>
#include <cmath>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/globals.h"

namespace ritmo {

class O_PLAYER_01_new;

namespace beat {

inline constexpr double field_width = 1920;
inline constexpr double field_height = 1080;
inline constexpr const char* play_room = "R_NIVEL_01";
inline constexpr const char* stage_menu_room = "R_MENU_STAGES";

// The column of a rate table for the speed class g.nspeed: 0 to 4, or -1 for a value that
// is none of them (a table then has nothing to give).
inline int speed_class(const Globals& g) {
    for (int c = 0; c < 5; ++c)
        if (real_eq(g.nspeed, c)) return c;
    return -1;
}

// A value of a table by the current class; `none` when the class is not 0 to 4.
template <class T, std::size_t N>
T by_class(const Globals& g, const std::array<T, N>& row, T none) {
    const int c = speed_class(g);
    return c >= 0 && static_cast<std::size_t>(c) < N ? row[static_cast<std::size_t>(c)] : none;
}

inline bool free_mode(const Globals& g) { return real_eq(g.player, 0); }
inline bool cube_mode(const Globals& g) { return real_eq(g.player, 1); }

// The player, or nullptr when there is none (after its death, or its completion).
O_PLAYER_01_new* player_of(const World& w);

// Whether the layout is the touch one (the joystick steers) or the desktop one (the
// player reads W, A, S and D itself).
bool on_mobile(World& w);

}  // namespace beat
}  // namespace ritmo
