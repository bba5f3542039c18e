// game/levelflow/level_music.h
// The level-music selector and the menu-music keeper. The selector: made by the runner at every start of a level after its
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

// The menu-music keeper, made by the menu rooms' set-ups: every step it silences every
// level, practice, story and mini-game track and keeps the menu loop going, so the loop
// runs on unbroken from one menu room to the next.
class O_MUSICA_MENUS : public Kind<O_MUSICA_MENUS, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

// Practice mode's silence: the level-track stop list (every pack track, the death sound
// and the menu music) stops; then PRACTICE loops unless it already plays, since starting
// it again would take it back to its beginning.
void keep_practice_music(World& w);

// Stops the own tracks of the level rooms that the music flags leave silent: those played
// once, as the stop list stops the packs' tracks, and with `looped_too` the looped ones.
void stop_room_tracks(World& w, bool looped_too);

}  // namespace ritmo
