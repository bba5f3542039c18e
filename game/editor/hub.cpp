#include "game/editor/hub.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "game/menus/setups.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// The value both rooms set besides the menus' common block.
void editor_menu_values(Globals& g) { g.sprites[0] = 1; }

// The hub starts a new level: the editor's next save makes a level, the palette shows,
// no level is loaded, and the back button goes to the main menu.
void hub(World& w) {
    Globals& g = globals_of(w);
    g.newlevel = 1;
    g.loading = 0;
    g.current = "-1";
    g.leveload = "-1";
    editor_menu_values(g);
    g.levelnumber = read_level_counter(w);
}

// The my-levels room opens saved levels without the palette, and its back button goes
// to the hub.
void my_levels(World& w) {
    Globals& g = globals_of(w);
    g.newlevel = 0;
    g.loading = 1;
    editor_menu_values(g);
}

constexpr MenuSetup rows[] = {
    {"O_MENU_ARCHIVEMENTS", 1, keep, hub, false},
    {"O_MENU_MIS_NIVELES", 5, keep, my_levels, false},
};

}  // namespace

double read_level_counter(World&) {
    IniFile ini;
    ini.open("levels.ini");
    const double v = ini.read_real("levels", "levelnumber", 0);
    ini.close();
    if (!(v > 0)) return 0;
    return std::min(level_counter_max, std::floor(v));
}

void register_editor_rooms(RoomTable& rooms) { register_menu_rows(rooms, rows, static_cast<int>(std::size(rows))); }

void HubButton::act() { world().goto_room(room()); }

int O_ENTRA_EDITOR::picture() const { return spr::S_ENTRA_EDITOR; }
int O_ENTRA_MIS_NIVELES::picture() const { return spr::S_ENTRA_MIS_NIVELES; }
int O_ENTRA_SEARCH::picture() const { return spr::S_ENTRA_SEARCH; }

}  // namespace ritmo
