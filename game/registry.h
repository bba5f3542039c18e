// game/registry.h
// Where the game's tables are filled: game/registry.cpp adds the kinds of kinds.def, the
// sprites of sprites.def, the sounds of sounds.def, the fonts and the room files, then
// calls each subsystem's register.cpp for what its folder adds (room set-ups, later its
// assets). The classes of the kinds are registered in the same register.cpp files
// (RITMO_KIND_CLASS, game/state/kind_classes.h).
#pragma once

#include "game/state/assets.h"

namespace ritmo {

class KindTable;
struct GameAssets;

// Fills a table with every kind of kinds.def and finishes it.
void register_game_kinds(KindTable& table);

// One per subsystem folder, each in its register.cpp.
void register_demo(GameAssets& a);
void register_startup(GameAssets& a);
void register_menus(GameAssets& a);
void register_runner(GameAssets& a);
void register_contacts(GameAssets& a);
void register_levelflow(GameAssets& a);
void register_visuals(GameAssets& a);
void register_story(GameAssets& a);
void register_editor(GameAssets& a);
void register_beatgame(GameAssets& a);

}  // namespace ritmo
