// game/levelflow/level_music.h
// The level-music selector: made by the runner at every start of a level after its
// warm-up, it stops what sounds and starts the tracks that the music-selection flags and
// the identity values name, or keeps the practice loop going in practice mode.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

class O_MUSICA_DARKNESS : public Kind<O_MUSICA_DARKNESS, Instance> {
public:
    void on_create() override;
};

// Practice mode's silence: the level-track stop list (every pack track, the death sound
// and the menu music) stops; then PRACTICE loops unless it already plays, since starting
// it again would take it back to its beginning.
void keep_practice_music(World& w);

}  // namespace ritmo
