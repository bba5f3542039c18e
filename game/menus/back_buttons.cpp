/*
 * Supplies the back buttons' sprites and the actions that MenuButton runs from timer 0, after the
 * closing curtain. O_BACK_MENU changes room directly, while O_BACK_WORLD_02 and O_BACK_VAULTS go
 * through enter(), which makes the opening curtain first and does nothing for an unknown room.
 */
#include "game/menus/back_buttons.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

std::string_view back_target(double room_estable) {
    constexpr std::string_view targets[] = {"MENU_PRINCIPAL", "O_MENU_SELECT_MODE", "O_MENU_ICONOS_XD",
                                            "O_MENU_ADVENTURE_LEVELS", "O_MENU_ARCHIVEMENTS"};
    // The array counts from 0 and the global from 1, so a value of 2 reads targets[1],
    // O_MENU_SELECT_MODE.
    for (int v = 1; v <= 5; ++v)
        if (real_eq(room_estable, v)) return targets[v - 1];
    return {};
}

int O_BACK_MENU::picture() const { return spr::S_BACK_MENU_AREA; }

// No opening curtain of its own: every room it leads to makes one in its set-up.
void O_BACK_MENU::act() {
    const std::string_view target = back_target(globals_of(*this).room_estable);
    if (!target.empty()) world().goto_room(target);
}

int O_BACK_MENU_MUNDOS::picture() const { return spr::S_BACK_CORNER_AREA; }
int O_BACK_PUZZLES_XD::picture() const { return spr::S_BACK_PUZZLES_AREA; }
int O_BACK_WORLD_02::picture() const { return spr::S_BACK_CORNER_AREA; }

void O_BACK_WORLD_02::act() {
    globals_of(*this).posicion = 11;
    enter("O_MENU_ADVENTURE_LEVELS");
}

int O_BACK_VAULTS::picture() const { return spr::S_BACK_VAULTS; }

void O_BACK_VAULTS::act() {
    struct Way {
        std::string_view vault, back;
    };
    constexpr Way ways[] = {{"VAULT_DARKNESS", "O_MENU_LVL_DN"},
                            {"VAULT_STARLIGHT", "O_MENU_LVL_SP"},
                            {"VAULT_ABSTRACT", "O_MENU_LEVELS"},
                            {"O_MENU_WORLD_02", "O_MENU_ADVENTURE_LEVELS"},
                            {"VAULT_MASTER", "O_MENU_SELECT_MODE"}};
    // No row's target is another row's vault, so the loop may run on after a match without a
    // second room change. In a room outside the table nothing happens.
    for (const Way& w : ways)
        if (world().room().name == w.vault) enter(w.back);
}

}  // namespace ritmo
