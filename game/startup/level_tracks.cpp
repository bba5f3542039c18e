/*
 * Stops each sound in level_track_stop_list through the world's audio.
 */
#include "game/startup/level_tracks.h"

#include "engine/core/world.h"

namespace ritmo {

void stop_level_tracks(World& w) {
    for (int sound : level_track_stop_list) w.audio().stop(sound);
}

}  // namespace ritmo
