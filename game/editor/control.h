// game/editor/control.h
// The editor's controller and the controls beside it: the place and select tools, the
// rotate button, the guards that keep presses on the interface from reaching the level,
// and the markers, which have no rules of their own.
#pragma once

#include "game/editor/editor.h"

namespace ritmo {

// The controller, one in the editor room: a left press places the selected kind on the
// grid (place tool) or marks the instance under the pointer (select tool); a right
// release erases the level's content under the pointer; it follows the runner and draws
// the grid.
class obj_control : public Kind<obj_control, Instance> {
public:
    double playing = 0;   // 0 editing, 1 a test running
    double died = 0;      // 1 from a death in a test until the test ends
    // The world's row clock at the last look for elements below the lowest row: a book of
    // the world's, not of the game, so it is no field.
    std::uint64_t band_looked = 0;
    // The world's count of the spared kinds' sleeps when the controls were last all
    // awake (keep_controls_awake), a book of the world's as well.
    std::uint64_t controls_awake_at = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_global_pointer_pressed(int button) override;
    void on_global_pointer_released(int button) override;
    void on_draw() override;
    void fields(FieldVisitor& v) {
        v.field("playing", playing);
        v.field("died", died);
    }

    bool editing_now() const;
};

// Whether room point (x, y) lies on a button of the editor, for a press there.
bool on_editor_button(World& w, double x, double y);
// Whether room point (x, y) lies on a control a right release must not erase through.
bool on_erase_guard(World& w, double x, double y);
// Whether an instance is the level's content, which the erase removes: the kinds the
// palette offers, floor tiles, death markers and the selection marker.
bool level_content(int kind);

class obj_construir : public Kind<obj_construir, EditorControl> {
public:
    void on_pointer_released(int button) override;

protected:
    Pin pin() const override { return {700, 60, false}; }
    int picture() const override;
};

class obj_seleccionar : public Kind<obj_seleccionar, EditorControl> {
public:
    void on_pointer_released(int button) override;

protected:
    Pin pin() const override { return {700, 90, false}; }
    int picture() const override;
};

class obj_rotate : public Kind<obj_rotate, EditorControl> {
public:
    void on_pointer_pressed(int button) override;

protected:
    Pin pin() const override { return {840, 120, false}; }
    int picture() const override;
};

// The guard strip under the palette: nothing is placed or erased on it.
class obj_edDown : public Kind<obj_edDown, EditorControl> {
public:
    void on_create() override;

protected:
    Pin pin() const override { return {0, 660, false}; }
    int picture() const override;
};

// The guards that count as buttons: the top edge of the palette band and the top right.
class obj_nodelet : public Kind<obj_nodelet, EditorControl> {
protected:
    Pin pin() const override { return {0, 650, true}; }
    int picture() const override;
};

class obj_nodelet2 : public Kind<obj_nodelet2, EditorControl> {
protected:
    Pin pin() const override { return {1300, 0, true}; }
    int picture() const override;
};

// The selection marker: an outline of one cell.
class obj_selected : public Kind<obj_selected, Instance> {
public:
    void on_create() override;
};

// The start marker: a ghost of the player's cube where the next test starts.
class EDITOR_CUBO_START : public Kind<EDITOR_CUBO_START, Instance> {
public:
    void on_create() override;
};

// The demo's view holder: it moves view 0's corner to itself every step.
class demos_player : public Kind<demos_player, Instance> {
public:
    void on_step() override;
};

}  // namespace ritmo
