// game/runner/o_wave_line.h
// One straight piece of the wave's white trail: from the point where the wave started it
// to the wave's icon, whose place its end follows until the input next changes; from
// then on it stays, and the frozen pieces join into the zigzag the wave has flown.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_WAVE_LINE : public Kind<O_WAVE_LINE, Instance> {
public:
    double linea = 0;       // 0 while the end follows the icon, 1 once frozen (for good)
    double xx = 0, yy = 0;  // the end point, room coordinates

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_outside_room() override;
    void on_intersect_boundary() override;
    void fields(FieldVisitor& v) {
        v.field("linea", linea);
        v.field("xx", xx);
        v.field("yy", yy);
    }
};

// The segments draw just behind the icons, which stand at depth 0.
inline constexpr double wave_line_depth = 1;
// While it follows, the end stands this far right of the icon, whichever way the wave runs.
inline constexpr double wave_line_reach = 5;

}  // namespace ritmo
