// game/editor/palette.h
// The palette: 57 cells in three rows of 19 at the bottom of the editor's view, each a
// frame of the palette picture; a release on a cell selects the kind the place tool
// makes. The play button builds it, with two arrows and a view anchor.
#pragma once

#include "game/editor/editor.h"

namespace ritmo {

// Where the palette's seeds grow from, and how far the rows run.
inline constexpr double palette_seed_x = 450, palette_last_x = 1350;
inline constexpr double palette_seed_y[] = {850, 900, 950};
// Where row r, column c stands from view 0's corner.
inline constexpr double palette_view_x = 450, palette_view_y = 650;

// Builds the palette's seeds, arrows and anchor; the play button's creation runs it.
void build_palette(World& w, double anchor_x, double anchor_y);

class E_CREA_COSAS : public Kind<E_CREA_COSAS, Instance> {
public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_pointer_released(int button) override;
};

// The arrows: each moves 10 px while held and its placement puts it back.
class obj_flecha_der : public Kind<obj_flecha_der, EditorControl> {
public:
    void on_pointer_held(int button) override;

protected:
    Pin pin() const override { return {1350, 600, true}; }
    int picture() const override;
};

class obj_flecha_izq : public Kind<obj_flecha_izq, EditorControl> {
public:
    void on_pointer_held(int button) override;

protected:
    Pin pin() const override { return {1300, 600, true}; }
    int picture() const override;
};

// The view anchor: kept at the view's corner plus (711, 50), for a camera mode no code
// selects.
class E_CAMERA : public Kind<E_CAMERA, Instance> {
public:
    void on_step() override;
};

}  // namespace ritmo
