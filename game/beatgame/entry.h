// game/beatgame/entry.h
// The way into the mini game: the start-up object, which gives every visit its entry
// values, its advert unit and its stage flags from "datos.ini"; the beat badge of the main
// game, earned once stages 1 to 11 are all complete; and the closing cover that holds the
// menus' input lock while a room change is on its way.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// Steps from a cover's creation to the room change it hides. The cover's own animation
// is shorter, so it has let go of the lock before the next room takes input.
inline constexpr int beat_cover_steps = 39;
inline constexpr int beat_cover_frames = 30;

class O_VARIABLES : public Kind<O_VARIABLES, Instance> {
public:
    void on_create() override;
};

// Covers the screen (30 x 30 times its picture from the room's corner) and holds the input
// lock g.mensajes[0] from its creation until it goes, however it goes.
class CLOSE_new : public Kind<CLOSE_new, Instance> {
public:
    void on_create() override;
    void on_animation_end() override;
    void on_destroy() override;
    void on_room_end() override;
};

// The cover at the room's corner.
void create_beat_cover(World& w);

// g.winnerbeats becomes 1, and goes at once to "data.ini" (that key alone), when the flags
// of stages 1 to 11 are all 1. Stage 12 has no end and no tile, so its flag does not count;
// the badge never goes back.
void award_beat_badge(World& w);

}  // namespace ritmo
