// game/levelflow/pause.h
// The pause button of a level and the pause screen it opens. The button keeps to the
// view's top-right corner and is drawn on the screen layer; its creation clears g.pause,
// so every start and restart of a level begins unpaused. Opening the screen freezes the
// moving parts of play, pauses every sound and lays the overlay and its four buttons
// over the level (pause_buttons.h).
#pragma once

#include "engine/core/instance.h"
#include "game/state/kinds/bodies.h"
#include "game/state/kinds/effects.h"
#include "game/state/kinds/level_life.h"
#include "game/state/kinds/play_objects.h"
#include "game/state/kinds/runner.h"

namespace ritmo {

class World;

class O_PAUSE : public Kind<O_PAUSE, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_pointer_pressed(int button) override;
    void on_pointer_held(int button) override;
    void on_pointer_leave() override;
    void on_global_pointer_released(int button) override;
    void on_key_released(Key key) override;
    void on_draw() override {}
    void on_draw_screen() override;
};

// The kinds the pause screen puts to sleep besides every vehicle body (the bodies of the
// vehicle rows); everything else (the icons, the coins, a completion under way, the bar,
// the music, the touch controls) runs on under it.
inline constexpr int paused_kinds[] = {
    k::O_TILES_FONDOS, k::O_RESPLANDOR_XD, k::O_TILES_TEMATICOS, k::O_WAVE_LINE, k::O_CAMERA_NEW,
    k::O_MUERTE_01,    k::object294,       k::O_VIEW_1,          k::O_FLAMITA_XD,
};

// Opens the pause screen: g.pause 1, the paused kinds asleep, the overlay and the buttons
// made at the pause button (each then takes its own place), every sound paused.
void open_pause_screen(World& w, const Instance& pause_button);

}  // namespace ritmo
