// game/state/run_state.h
// The words over the shared run state: what a rule asks of the globals about the run in
// play (its step rate, its gravity, whether it is being edited or tested, paused, which
// vehicle plays), and the one reset of the run state that every room of play starts from.
#pragma once

#include "engine/base/real.h"
#include "game/state/globals.h"

namespace ritmo {

// ---- the step rate ----

// The steps per second play runs at: g.sistemafps (the player's setting), unless the run
// has an fps_override of 60 or 30 (a run-level choice, which the setting and the save
// file never see).
inline double play_rate_setting(const Globals& g) {
    const double o = static_cast<double>(g.fps_override);
    if (real_eq(o, 60.0) || real_eq(o, 30.0)) return o;
    return static_cast<double>(g.sistemafps);
}

// Every per-step constant of play exists for 60 and for 30 steps per second: 30 picks
// the second form, any other rate plays at 60.
inline double at_rate_fps(double fps, double at_60, double at_30) { return real_eq(fps, 30.0) ? at_30 : at_60; }
inline double at_rate(const Globals& g, double at_60, double at_30) {
    return at_rate_fps(play_rate_setting(g), at_60, at_30);
}

// ---- gravity ----

// 1 or -1 when g.gravedad[0] is exactly one of them, else 0: a rule with an impulse
// written for normal gravity multiplies it by this, and does nothing at 0.
inline int gravity_sign(const Globals& g) {
    if (real_eq(g.gravedad[0], 1)) return 1;
    if (real_eq(g.gravedad[0], -1)) return -1;
    return 0;
}

// ---- editing, testing, pausing ----

// The level editor's own view of a level: g.editortest 0.
inline bool editing(const Globals& g) { return real_eq(g.editortest, 0); }
// A level run as play, also a level the editor tests: g.editortest 1. A value that is
// neither is neither.
inline bool test_running(const Globals& g) { return real_eq(g.editortest, 1); }
// Play is not under the pause screen: g.pause 0.
inline bool not_paused(const Globals& g) { return real_eq(g.pause, 0); }

// ---- the vehicle ----

// g.playtes names the vehicle: each body writes its number as it steps. (The vehicle
// rows, game/state/vehicles.h, name the vehicles; this header does not include them, so
// that the words stay apart from the sprite and sound tables the rows name.)
enum class Vehicle;
bool vehicle_in_play(const Globals& g, Vehicle v);

// ---- the reset ----

// The touch layout a room writes: kept as it stands, the auto-run layout (android 0,
// windows 1) or the free-movement layout (1 and 0).
enum class Layout { kept, auto_run, free_movement };

// What a room of play starts its run with.
struct RunStart {
    double play_mode = 1;       // 1 auto-run, 2 free movement
    Layout layout = Layout::kept;
    double walking_tier = 3;    // g.valocidad[1]
    bool palettes = false;      // g.color[1] 4 and g.color[2] 22
};

// Every room of play (the level rooms and the development rooms) starts from this: the
// play mode and layout, speed factor 1, normal gravity, running right, the cube's normal
// motion, no zoom, theme 0, no mirror, the view following and the free flight off.
inline void reset_run_state(Globals& g, const RunStart& s) {
    g.mododejuego = s.play_mode;
    g.mododejuegoreal = s.play_mode;
    if (s.layout == Layout::auto_run) {
        g.android = 0;
        g.windows = 1;
    } else if (s.layout == Layout::free_movement) {
        g.android = 1;
        g.windows = 0;
    }
    g.valocidad[1] = s.walking_tier;
    g.velocidad[0] = 1;
    g.gravedad[0] = 1;
    g.dimension[0] = 0;
    g.modo[0] = 0;
    g.modo[1] = 0;
    g.zoom[0] = 0;
    g.color[0] = 0;
    g.flip = 0;
    g.xxx = 1;
    g.libreview[0] = 1;
    g.librevuelo[0] = 0;
    g.juego[0] = 1;
    g.frapsxd[0] = 60;
    g.cuadros[0] = 60;
    if (s.palettes) {
        g.color[1] = 4;
        g.color[2] = 22;
    }
}

}  // namespace ritmo
