/*
 * Serves ten screens with one plate: the picture is fixed, and the words are looked up by the
 * current room's name.
 */
#include "game/menus/stand_ins.h"

#include <string_view>

#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

int O_SCREEN_TITLE::picture() const { return spr::S_MENU_TITLE; }

Label O_SCREEN_TITLE::label_now() const {
    struct Row {
        std::string_view room;
        Label label;
    };
    // A name must match the room's exactly, case included; a room with no row here gets
    // Label::none.
    constexpr Row rows[] = {
        {"O_MENU_GRAPHICS", Label::graphics_title},
        {"O_MENU_ICONOS_XD", Label::icons_title},
        {"O_MENU_GANADORES", Label::winners_title},
        {"O_MENU_CLIPS", Label::clips_title},
        {"O_MENU_ARCHIVEMENTS", Label::editor_title},
        {"O_MENU_MIS_NIVELES", Label::my_levels_title},
        {"O_MENU_BUSCAR", Label::search_title},
        {"O_MENU_BROWSER", Label::browser_title},
        {"O_MENU_GENERAL", Label::general_title},
        {"R_DEV_MARKS", Label::marks_title},
    };
    // Looked up afresh on each call, so the plate keeps no state of its own.
    for (const Row& r : rows)
        if (world().room().name == r.room) return r.label;
    return Label::none;
}

}  // namespace ritmo
