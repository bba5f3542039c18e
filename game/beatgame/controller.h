// game/beatgame/controller.h
// The beat rooms' controller. In the play room it builds the stage in a fixed order
// (emitters and timers, controls, player, then the song and the stage object), turns the
// theme into the hazards' colour and the background every step, hides the cursor, and
// leaves for the stage menu on Esc or Backspace. In a menu room it stops the stage songs,
// shows the cursor and keeps the menu music going. In every room it reloads the flags of
// stages 1 to 6 when the room starts.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "engine/draw/colour.h"
#include "game/state/assets.h"

namespace ritmo {

class World;
struct GameAssets;

class O_CONTROL_new : public Kind<O_CONTROL_new, Instance> {
public:
    double lel = 0;   // 1 in the play room (cursor hidden), 0 in a menu room

    void fields(FieldVisitor& v) { v.field("lel", lel); }
    void on_create() override;
    void on_room_start() override;
    void on_step() override;
    void on_end_step() override;
    void on_key_released(Key key) override;

private:
    void build_stage();
};

// The colour value and the background of a theme (0 to 10; theme 10 draws both anew,
// apart). False for a theme outside 0 to 10, which changes nothing.
bool beat_theme_colours(World& w, double tema, Colour& colour, Colour& background);

// Stage n's song (1 to 12); -1 for a stage number without a stage.
int beat_stage_song(int stage);

// The play room's set-up and the development rooms that go straight to a stage.
void register_beat_rooms(GameAssets& a);

}  // namespace ritmo
