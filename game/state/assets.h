// game/state/assets.h
// The game's tables as the engine wants them: kinds, sprites, sounds, fonts and rooms.
// The numbers by name are apart: game/state/sprites.h (or one fragment's header under
// game/state/sprites/) and game/state/sounds.h.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/sounds.h"
#include "engine/core/kinds.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/draw/sprites.h"

namespace ritmo {

struct GameAssets {
    KindTable kinds;
    SpriteRegistry sprites;
    SoundRegistry sounds;
    FontRegistry fonts;
    RoomTable rooms;
    explicit GameAssets(std::string font_dir) : fonts(std::move(font_dir)) {}
};

// The folder of rooms, fonts and settings: $RITMO_DATA when set, else the build's own.
std::string data_folder();

// Builds every table once (in game/registry.cpp); room files are read from data_folder()/rooms.
const GameAssets& game_assets();
// A fresh set (tests that change rooms or set-ups use their own).
std::unique_ptr<GameAssets> load_game_assets();

}  // namespace ritmo
