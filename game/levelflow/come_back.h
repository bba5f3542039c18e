// game/levelflow/come_back.h
// Play coming back to a saved state: a death's return to its save point or practice
// checkpoint, and the pause screen's restart in practice all go through here.
#pragma once

#include <string>

namespace ritmo {

class World;

// Asks for the state saved under `name`, carried out at the end of the step. The
// player's progress stays (the globals kept on restore), the run comes back, and the
// master gain is full again: it is no part of a state, and a fading completion that the
// restore removes would leave this level and every later one muted. A state never saved,
// or saved in another room, is not restored: the room starts again instead, since there
// would be no body to come back to otherwise.
void come_back_to(World& w, const std::string& name);

}  // namespace ritmo
