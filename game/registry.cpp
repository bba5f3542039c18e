#include "game/state/assets.h"

#include <cstdio>
#include <cstdlib>

#include "game/state/kinds.h"
#include "game/state/rooms.h"

namespace ritmo {

std::string data_folder() {
    if (const char* env = std::getenv("RITMO_DATA"); env && *env) return env;
    return RITMO_DATA_DIR;
}

std::unique_ptr<GameAssets> load_game_assets() {
    auto a = std::make_unique<GameAssets>(data_folder() + "/fonts");
    register_game_kinds(a->kinds);
#define SPRITE(name, w, h, xo, yo, frames, l, t, r, b, painter) \
    a->sprites.add(SpriteInfo{#name, w, h, xo, yo, frames, SpriteMask{l, t, r, b}, painter});
#include "game/state/sprites.def"
#undef SPRITE
#define SOUND(name, length, recipe, tempo) a->sounds.add(SoundInfo{#name, length, recipe, tempo});
#include "game/state/sounds.def"
#undef SOUND
    register_game_fonts(a->fonts);
    for (const RoomProblem& p : a->rooms.load_folder(data_folder() + "/rooms"))
        std::fprintf(stderr, "%s\n", p.text().c_str());
    register_room_setups(a->rooms);
    return a;
}

const GameAssets& game_assets() {
    static const std::unique_ptr<GameAssets> assets = load_game_assets();
    return *assets;
}

}  // namespace ritmo
