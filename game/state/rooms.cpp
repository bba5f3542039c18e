#include "game/state/rooms.h"

#include "engine/core/world.h"
#include "engine/draw/font.h"
#include "game/state/engine_demo.h"
#include "game/menus/menu_principal.h"
#include "game/runner/dev_run.h"
#include "game/startup/language.h"
#include "game/startup/o_inicio.h"

namespace ritmo {

void register_room_setups(RoomTable& rooms) {
    register_engine_demo(rooms);
    // The language choice and the main menu it leads to.
    register_language_rooms(rooms);
    register_menu_principal(rooms);
    // Start-up and save file.
    register_valores(rooms);
    // The runner's development room.
    register_dev_run(rooms);
}

void register_game_fonts(FontRegistry& fonts) {
    fonts.add("fnt_main", "DejaVuSans.ttf", 24);
    fonts.add("fnt_small", "DejaVuSans.ttf", 16);
    fonts.add("fnt_title", "DejaVuSans-Bold.ttf", 40);
}

}  // namespace ritmo
