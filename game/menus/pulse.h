// game/menus/pulse.h
// The pulse of the menus' pointers: from scale 1 down to 0.7 by 0.01 a step, back up
// to 1, one step held there; 61 steps a cycle. Counted in hundredths so that the turns
// come exactly at 0.7 and 1, however long the screen is shown.
#pragma once

namespace ritmo {

struct Pulse {
    double units = 0;      // hundredths below 1
    double growing = 0;    // 0 shrinking (the start), 1 growing

    double step() {
        if (growing == 0) {
            units += 1;
            if (units >= 30) growing = 1;
        } else if (units > 0) {
            units -= 1;
        } else {
            growing = 0;
        }
        return 1 - units / 100;
    }
};

}  // namespace ritmo
