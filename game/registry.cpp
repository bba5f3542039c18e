#include "game/registry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/io/files.h"
#include "game/art/painters/painters.h"
#include "game/art/recipes.h"
#include "game/state/assets.h"
#include "game/state/kind_classes.h"
#include "game/state/kinds.h"

namespace ritmo {

std::string data_folder() {
    if (const char* env = std::getenv("RITMO_DATA"); env && *env) return env;
    if (std::string installed = installed_data_folder(); !installed.empty()) return installed;
    return RITMO_DATA_DIR;
}

void register_game_kinds(KindTable& table) {
#define KIND(number, name, parent) table.add(number, #name, k::parent);
#define KIND_CLASS(number, name, parent) table.add(number, #name, k::parent, &make_##name);
#include "game/state/kinds.def"
#undef KIND
#undef KIND_CLASS
    table.finish();
}

namespace {

void register_game_fonts(FontRegistry& fonts) {
    fonts.add("fnt_main", "DejaVuSans.ttf", 24);
    fonts.add("fnt_small", "DejaVuSans.ttf", 16);
    fonts.add("fnt_title", "DejaVuSans-Bold.ttf", 40);
    // The level displays: the bar's coin counters and the frame-rate meter.
    fonts.add("FNT_TITULOS", "DejaVuSans-Bold.ttf", 20);
    // The menus' words, drawn in the 1920 x 1080 menu rooms (under half size on screen).
    fonts.add("fnt_menu", "DejaVuSans-Bold.ttf", 56);
    fonts.add("fnt_menu_big", "DejaVuSans-Bold.ttf", 80);
    // The story clips' dialogue, typed out under the clip's picture.
    fonts.add("fnt_dialogo", "DejaVuSans.ttf", 44);
    // The vaults' keepers and their text boxes.
    fonts.add("DARKNESS", "DejaVuSans.ttf", 46);
}

}  // namespace

std::unique_ptr<GameAssets> load_game_assets() {
    auto a = std::make_unique<GameAssets>(data_folder() + "/fonts");
    register_game_kinds(a->kinds);
#define SPRITE(name, w, h, xo, yo, frames, l, t, r, b, painter, ...) \
    a->sprites.add(SpriteInfo{#name, w, h, xo, yo, frames, SpriteMask{l, t, r, b}, painter, SpritePaint{__VA_ARGS__}});
#include "game/state/sprites.def"
#undef SPRITE
#define SOUND(name, length, recipe, tempo) a->sounds.add(SoundInfo{#name, length, recipe, tempo});
#include "game/state/sounds.def"
#undef SOUND
    register_game_fonts(a->fonts);
    // A room file is read when its room is first entered, and its problems said then.
    a->rooms.list_folder(data_folder() + "/rooms",
                         [](const RoomProblem& p) { std::fprintf(stderr, "%s\n", p.text().c_str()); });
    // What each subsystem adds once the room files are in: set-ups are found by room name.
    register_demo(*a);
    register_startup(*a);
    register_menus(*a);
    register_runner(*a);
    register_contacts(*a);
    register_levelflow(*a);
    register_visuals(*a);
    register_story(*a);
    register_editor(*a);
    register_beatgame(*a);
    return a;
}

const GameAssets& game_assets() {
    static const std::unique_ptr<GameAssets> assets = load_game_assets();
    return *assets;
}

}  // namespace ritmo
