/*
 * Checks that the state exists before asking its room, then restores or restarts.
 */
#include "game/levelflow/come_back.h"

#include "engine/core/world.h"

namespace ritmo {

void come_back_to(World& w, const std::string& name) {
    if (w.has_state(name) && w.state_room(name) == w.room().name) w.restore_state(name, 1.0);
    else w.restart_room();
}

}  // namespace ritmo
