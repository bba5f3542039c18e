// The editor room's set-up: the run state of a level, no level identity, the standing
// objects of a level room, and last the saved level the list opened.
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/editor/editor.h"
#include "game/editor/level_files.h"
#include "game/state/globals.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/startup.h"
#include "game/state/run_state.h"

namespace ritmo {

namespace {

constexpr double pause_x = 850, pause_y = 30;
// The copter levels' counter the editor leaves for the levels that read it.
constexpr double editor_copter_levels = 5;

// A level built in the editor is no level of the game: its completion records nothing
// and changes no room. Practice and the story identity go too, so that a death in a test
// never restores a practice state of another level and a completion never writes the
// story's flags.
void clear_identities(Globals& g) {
    g.muspace[0] = 0;
    g.world[1] = 0;
    g.dorados[1] = 0;
    g.dashbr[0] = 0;
    g.dashql[0] = 0;
    g.spacelvlss[1] = 0;
    g.darknesy[1] = 0;
    g.storysounds[1] = 0;
    g.practixd[0] = 0;
    g.copterlvls[1] = editor_copter_levels;
}

void set_up_editor_room(World& w) {
    Globals& g = globals_of(w);
    w.room().view.width = editor_view_width;
    w.room().view.height = editor_view_height;
    g.editortest = 0;
    reset_run_state(g, RunStart{.play_mode = 1, .layout = Layout::auto_run, .walking_tier = 3});
    clear_identities(g);
    // The background tinter reads the palettes as it is made, so they are written first.
    w.create_instance(k::O_TILES_TEMATICOS, 0, 0);
    w.create_instance(k::O_TILES_FONDOS, 0, 0);
    w.create_instance(k::OPEN, 0, 0);
    w.create_instance(k::O_PAUSE, pause_x, pause_y);
    // The controller made the room's objects first, so the level comes in over them;
    // anything but a level number opens an empty level.
    if (const std::optional<int> number = level_number(g.leveload)) {
        load_level_file(w, *number);
        g.current = std::to_string(*number);
        g.levelname = level_name(*number).value_or("");
    }
}

}  // namespace

void register_editor_room(RoomTable& rooms) { rooms.set_setup("R_EDITOR", set_up_editor_room); }

}  // namespace ritmo
