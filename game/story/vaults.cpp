/*
 * Answers which vault a room is, whether its door opens and which lock stands at an x, from two
 * constant tables and the progress flags in Globals. vault_index turns the current room's name
 * into a row number, and vault_door_condition uses such a number to ask either the flags or the
 * world itself. A room outside the table gives vault_none, which the door test refuses but
 * vault_row turns into row 0.
 */
#include "game/story/vaults.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/state/kinds/vaults.h"

namespace ritmo {

namespace {

// Every element of flags[first] to flags[last] is 1.
template <class Array>
bool all_won(const Array& flags, int first, int last) {
    // Both ends count: with 1 and 5 it needs five flags, and element 0 is not looked at.
    for (int i = first; i <= last; ++i)
        if (!real_eq(flags[i], 1)) return false;
    return true;
}

bool dn_won(const Globals& g) { return all_won(g.windn, 1, 5); }
bool sp_won(const Globals& g) { return all_won(g.winsp, 1, 3); }
bool classic_won(const Globals& g) { return all_won(g.winner, 1, 5); }

// A row's position is the number vault_of_room returns, so the last row must stay at vault_master
// (4).
constexpr VaultRow vaults[vault_count] = {
    {"VAULT_DARKNESS", make_colour_rgb(0, 28, 0), 2, dn_won},
    {"VAULT_STARLIGHT", make_colour_rgb(28, 0, 27), 3, sp_won},
    {"VAULT_ABSTRACT", make_colour_rgb(13, 0, 26), 4, classic_won},
    {"O_MENU_WORLD_02", make_colour_rgb(27, 26, 1), 5, nullptr},
    {"VAULT_MASTER", make_colour_rgb(0, 3, 28), 0, nullptr},
};

constexpr LockRow locks[lock_count] = {
    {150, [](const Globals& g) { return real_eq(g.winbr[1], 1); }, make_colour_rgb(255, 255, 128)},
    {250, dn_won, make_colour_rgb(0, 255, 0)},
    {350, [](const Globals& g) { return real_eq(g.winql[1], 1); }, make_colour_rgb(128, 255, 255)},
    {450, sp_won, make_colour_rgb(255, 0, 255)},
    {550, [](const Globals& g) { return real_eq(g.winnerpmitrixs, 1); }, make_colour_rgb(128, 255, 128)},
    {1375, [](const Globals& g) { return real_eq(g.winnerhalloweeen, 1); }, make_colour_rgb(255, 255, 0)},
    {1475, classic_won, make_colour_rgb(128, 0, 255)},
    {1575, [](const Globals& g) { return real_eq(g.winnertelvan, 1); }, make_colour_rgb(255, 128, 128)},
    {1675, [](const Globals& g) { return real_eq(g.winneraventure, 1); }, make_colour_rgb(255, 128, 0)},
    // The beat game's badge: written by the beat game when all of its stages are done.
    {1775, [](const Globals& g) { return real_eq(g.winnerbeats, 1); }, make_colour_rgb(255, 0, 0)},
};

}  // namespace

const VaultRow& vault_row(int vault) { return vaults[vault < 0 || vault >= vault_count ? 0 : vault]; }

int vault_of_room(std::string_view room) {
    for (int v = 0; v < vault_count; ++v)
        if (vaults[v].room == room) return v;
    return vault_none;
}

int vault_index(const World& w) { return vault_of_room(w.room().name); }

bool vault_door_condition(World& w, int vault) {
    if (vault < 0 || vault >= vault_count) return false;
    const VaultRow& row = vaults[vault];
    if (row.levels_won) return row.levels_won(globals_of(w));
    // This looks in whatever room w is in and nothing ties it to `vault`, so the answer fits only
    // while w is in that vault's room.
    return !w.exists(k::O_GG_02);
}

const LockRow& lock_row(int i) { return locks[i < 0 || i >= lock_count ? 0 : i]; }

// The first matching row wins, so an x may stand only once in the table. The pointer is into the
// constant table and stays valid.
const LockRow* lock_at(double x) {
    for (const LockRow& row : locks)
        if (real_eq(row.x, x)) return &row;
    return nullptr;
}

}  // namespace ritmo
