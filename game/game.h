// game/game.h
// What the executable and the tests need to run the game.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/state/assets.h"

namespace ritmo {

// A world with the game's tables and a fresh globals struct. fps 60 or 30 overrides the
// saved setting for this run; 0 keeps it. A room name makes the start room go there at
// the end of its first step, with its defaults given and the save file loaded, instead
// of showing the splash (the world still starts in first_game_room()).
std::unique_ptr<World> make_game_world(Services& services, std::uint64_t seed, int fps = 0,
                                       std::string_view room = {});
// The same over tables of the caller's, which must outlive the world (tests that add a
// room of their own).
struct GameAssets;
std::unique_ptr<World> make_game_world(const GameAssets& assets, Services& services, std::uint64_t seed, int fps = 0,
                                       std::string_view room = {});

// Makes the start room open saved editor level `number` where it would go to a room, as
// the level's entry in the my-levels list opens it (the playing flow, no palette).
void open_saved_level_at_start(World& w, int number);

// The kinds every game world keeps apart from its broad phase (World::keep_apart).
std::span<const int> kinds_kept_apart();

// The room the game starts in.
std::string_view first_game_room();

}  // namespace ritmo
