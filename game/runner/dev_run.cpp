#include "game/runner/dev_run.h"

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/state/levels.h"
#include "game/state/run_state.h"

namespace ritmo {

// Auto-run with the auto-run touch layout, and no level of any pack: the identities a
// level room clears stay clear, so no track plays and nothing would count as completed.
void dev_run_setup(World& w) {
    Globals& g = globals_of(w);
    reset_run_state(g, RunStart{1, Layout::auto_run, 3, false});
    clear_identities(g);
}

// The cube's room, the vehicles', the wave's and the later bodies' play their run as the runner's does.
void register_dev_run(RoomTable& rooms) {
    rooms.set_setup("R_DEV_RUN", dev_run_setup);
    rooms.set_setup("R_DEV_CUBE", dev_run_setup);
    // The speed changers', the orbs' and the pads' rooms.
    rooms.set_setup("R_DEV_SPEED", dev_run_setup);
    rooms.set_setup("R_DEV_ORBS", dev_run_setup);
    rooms.set_setup("R_DEV_PADS", dev_run_setup);
    rooms.set_setup("R_DEV_VEHICLES", dev_run_setup);
    rooms.set_setup("R_DEV_WAVE", dev_run_setup);
    rooms.set_setup("R_DEV_BODIES", dev_run_setup);
    // The teleports, the view, colour and background triggers, the element objects and the
    // scenery.
    for (const char* room : {"R_DEV_TELEPORTS", "R_DEV_VIEW", "R_DEV_COLOURS", "R_DEV_OBJECTS", "R_DEV_SCENERY"})
        rooms.set_setup(room, dev_run_setup);
}

}  // namespace ritmo
