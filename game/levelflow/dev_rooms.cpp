#include "game/levelflow/dev_rooms.h"

#include "engine/core/room.h"
#include "game/levelflow/level_rooms.h"

namespace ritmo {

namespace {

// Auto-run with the auto-run touch layout, no music flag, one identity value.
LevelRoom dev_row(const char* room, Identity id, double value) {
    LevelRoom r;
    r.room = room;
    r.identity = id;
    r.value = value;
    r.play_mode = 1;
    r.layout = Layout::auto_run;
    return r;
}

}  // namespace

void register_level_dev_rooms(RoomTable& rooms) {
    static const LevelRoom rows[] = {dev_row("R_DEV_PRACTICE", Identity::dorados, 3),
                                     dev_row("R_DEV_PAUSE", Identity::dashbr, 1)};
    for (const LevelRoom& r : rows) rooms.set_setup(r.room, [&r](World& w) { set_up_level_room(w, r); });
}

}  // namespace ritmo
