#include "game/runner/dev_run.h"

#include "engine/core/world.h"
#include "game/state/globals.h"

namespace ritmo {

void dev_run_setup(World& w) {
    Globals& g = globals_of(w);
    g.android = 0;
    g.windows = 1;
    g.mododejuego = 1;
    g.mododejuegoreal = 1;
    g.valocidad[1] = 3;
    g.velocidad[0] = 1;
    g.gravedad[0] = 1;
    g.dimension[0] = 0;
    g.modo[0] = 0;
    g.zoom[0] = 0;
    g.color[0] = 0;
    g.juego[0] = 1;
    g.libreview[0] = 1;
    g.librevuelo[0] = 0;
    g.flip = 0;
    g.xxx = 1;
    // No level of any pack: the identities a level room clears stay clear, so no track
    // plays and nothing would count as completed.
    g.muspace[0] = 0;
    g.world[1] = 0;
    g.dorados[1] = 0;
    g.dashbr[0] = 0;
    g.dashql[0] = 0;
    g.darknesy[1] = 0;
    g.spacelvlss[1] = 0;
    g.storysounds[1] = 0;
}

// The cube's room, the vehicles' and the wave's play their run as the runner's does.
void register_dev_run(RoomTable& rooms) {
    rooms.set_setup("R_DEV_RUN", dev_run_setup);
    rooms.set_setup("R_DEV_CUBE", dev_run_setup);
    // The speed changers', the orbs' and the pads' rooms.
    rooms.set_setup("R_DEV_SPEED", dev_run_setup);
    rooms.set_setup("R_DEV_ORBS", dev_run_setup);
    rooms.set_setup("R_DEV_PADS", dev_run_setup);
    rooms.set_setup("R_DEV_VEHICLES", dev_run_setup);
    rooms.set_setup("R_DEV_WAVE", dev_run_setup);
    // The teleports, the view, colour and background triggers and the element objects.
    for (const char* room : {"R_DEV_TELEPORTS", "R_DEV_VIEW", "R_DEV_COLOURS", "R_DEV_OBJECTS"})
        rooms.set_setup(room, dev_run_setup);
}

}  // namespace ritmo
