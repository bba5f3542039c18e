// game/story/vaults.h
// The vaults' facts: the vault index by room (every vault object finds its vault from the
// room it stands in), each vault's text box colour, door and the clip it leads to, and
// the master vault's ten locks with the progress each stands for.
#pragma once

#include <string_view>

#include "engine/draw/colour.h"

namespace ritmo {

class World;
struct Globals;

inline constexpr int vault_count = 5;
inline constexpr int vault_none = -1;
inline constexpr int vault_master = 4;
// The text box the vault text object owns, and the most characters the keyboard types.
inline constexpr int vault_box = 14;
inline constexpr int vault_phrase_most = 20;

struct VaultRow {
    std::string_view room;
    Colour box;   // the text box's background, with and without the focus
    int clip;     // the story clip its door leads to; 0 for the reward level
    // What opens the door: the vault's levels all won; for the adventure and master
    // vaults (null here) no lock left in the room.
    bool (*levels_won)(const Globals&);
};

// Rows 0 to 4, in the vault index's order.
const VaultRow& vault_row(int vault);
// The vault of a room; vault_none for any other room.
int vault_of_room(std::string_view room);
// The vault of the room the world is in.
int vault_index(const World& w);

// Whether the door of `vault` opens now, in world w; never for vault_none.
bool vault_door_condition(World& w, int vault);

struct LockRow {
    double x;                          // the lock is told by its x alone
    bool (*holds)(const Globals&);     // its progress is made: the lock goes
    Colour colour;                     // its firework's
};

inline constexpr int lock_count = 10;
const LockRow& lock_row(int i);
// The row of a lock standing at x; null for an x of no row.
const LockRow* lock_at(double x);

}  // namespace ritmo
