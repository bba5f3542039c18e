// game/levelflow/progress_bar.h
// The progress bar: how far the runner has come through the level room, drawn on the
// screen layer in the theme colour. Its creation fixes the screen layer at 889 by 500.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_BARRA_UNI : public Kind<O_BARRA_UNI, Instance> {
public:
    double progreso = 0;   // percent of the room's width, 0 to 100

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_screen() override;
    void fields(FieldVisitor& v) { v.field("progreso", progreso); }
};

}  // namespace ritmo
