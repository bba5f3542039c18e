// game/editor/editor.h
// The level editor's shared words: its grid, its start, the edit-only rule and the
// view-pinned controls that every editor button is.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class World;

// The building grid: a press places on the cell whose top-left corner is the press
// floored to a multiple of this, toward minus infinity.
inline constexpr double editor_cell = 50;
// Where a test's runner is made after a death, and the first start marker stands.
inline constexpr double editor_start_x = 50, editor_start_y = 800;
// A test's runner is made this far above the start marker.
inline constexpr double editor_start_lift = 3;
// View 0 of the editor room, as its set-up and a test's end write it.
inline constexpr double editor_view_width = 1422, editor_view_height = 800;

// The interface is drawn over the level: the guard strip backs the palette band, and the
// cells and buttons stand in front of it.
inline constexpr double editor_guard_depth = -9000, editor_control_depth = -10000;

// The grid cell's corner for a pointer at room coordinate v.
double grid_floor(double v);

// A button of the editor kept at view 0's top-left corner plus an offset at the end of
// every step. `hidden_in_tests`: the edit-only rule, scale 1 while editing and 0 by 0
// during a test, so that during a test it is neither drawn nor reached by the pointer.
class EditorControl : public Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;

protected:
    struct Pin {
        double x, y;
        bool hidden_in_tests;
        bool shown_in_tests_only = false;   // the stop button: the edit-only rule turned round
    };
    virtual Pin pin() const = 0;
    virtual int picture() const = 0;
};

// Shows (scale 1) or hides (scale 0) a pinned control or cell. The scale is written only
// when it changes: a write of the same scale would have the broad phase bring the box up
// to date a second time each step, besides the move at the end of the step before.
void show_pinned(Instance& i, bool shown);

// The editor's controller in its room (nullptr outside it).
class obj_control;
obj_control* editor_controller(World& w);

// The low-detail sweep: with low detail on, every decorative particle goes.
void low_detail_sweep(World& w);

// Every vehicle body turned into a start marker at its place.
void bodies_to_start_markers(World& w);

// Wakes every control of the editor that the runner's culling suspended.
void keep_controls_awake(World& w);
// The same, looking only when one of the spared kinds has gone to sleep since the pass
// that left the world's count of their sleeps at `awake_at` (the controller's).
void keep_controls_awake(World& w, std::uint64_t& awake_at);

// Every runner recomputes its speed at its next timer phase.
void runners_recompute_speed(World& w);

}  // namespace ritmo
