#include "game/menus/stand_ins.h"

#include <string_view>

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/kinds/startup.h"

namespace ritmo {

int O_SCREEN_TITLE::picture() const { return spr::S_MENU_TITLE; }

Label O_SCREEN_TITLE::label_now() const {
    struct Row {
        std::string_view room;
        Label label;
    };
    constexpr Row rows[] = {
        {"O_MENU_GRAPHICS", Label::graphics_title},
        {"O_MENU_ICONOS_XD", Label::icons_title},
        {"O_MENU_GANADORES", Label::winners_title},
        {"O_MENU_CLIPS", Label::clips_title},
        {"O_MENU_ARCHIVEMENTS", Label::editor_title},
        {"R_VALORES", Label::beats_title},
        {"R_INTRO_STORY", Label::story_clip},
        {"VAULT_DARKNESS", Label::vault_title},
        {"VAULT_STARLIGHT", Label::vault_title},
        {"VAULT_ABSTRACT", Label::vault_title},
        {"VAULT_MASTER", Label::vault_title},
        {"O_MENU_ADVENTURE_LEVELS", Label::adventure_title},
        {"O_MENU_WORLD_02", Label::adventure_vault_title},
        {"O_MENU_BROWSER", Label::browser_title},
        {"O_MENU_GENERAL", Label::general_title},
        {"R_DEV_MARKS", Label::marks_title},
    };
    for (const Row& r : rows)
        if (world().room().name == r.room) return r.label;
    return Label::none;
}

void O_CLIP_STAND_IN::on_create() { alarm[0] = clip_stand_in_steps; }

void O_CLIP_STAND_IN::on_timer(int n) {
    if (n != 0) return;
    const Globals& g = globals_of(*this);
    const bool on_to_level = real_eq(g.secuencia, 1) && !real_eq(g.storysalto, 1);
    const std::string_view next = on_to_level ? "R_STORY_01" : "O_MENU_CLIPS";
    if (world().room_index(next) < 0) return;
    world().create_instance(k::OPEN, 0, 0);
    world().goto_room(next);
}

}  // namespace ritmo
