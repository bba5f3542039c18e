// game/state/assets.h
// The game's tables as the engine wants them: kinds, sprites, sounds, fonts and rooms.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/sounds.h"
#include "engine/core/kinds.h"
#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "engine/draw/sprites.h"

namespace ritmo {

namespace spr {
enum : int {
#define SPRITE(name, ...) name,
#include "game/state/sprites.def"
#undef SPRITE
};
}  // namespace spr

namespace snd {
enum : int {
#define SOUND(name, length, recipe, tempo) name,
#include "game/state/sounds.def"
#undef SOUND
};
}  // namespace snd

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
