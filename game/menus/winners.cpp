/*
 * The arrows write g.ganadores[0] and the picture reads it in its step; that global is all they
 * share.
 */
#include "game/menus/winners.h"

#include "engine/base/real.h"
#include "engine/core/world.h"
#include "game/state/assets.h"
#include "game/state/globals.h"
#include "game/state/sprites/menus.h"

namespace ritmo {

namespace {

// 0 means no picture matches, and both callers then change nothing.
int whole_picture(double n) {
    for (int p = 1; p <= winner_pictures; ++p)
        if (real_eq(n, p)) return p;
    return 0;
}

}  // namespace

double stepped_winner(double n, int by) {
    const int p = whole_picture(n);
    if (p == 0) return n;
    // Adding winner_pictures keeps the remainder from going negative: 1 stepped by -1 gives (0 - 1
    // + 9) % 9 + 1 = 9.
    return (p - 1 + by + winner_pictures) % winner_pictures + 1;
}

int O_CREDITOS_ICONOS::picture() const { return spr::S_CREDITOS_ICONOS; }

void O_CREDITOS_ICONOS::act() {
    // Without that room in the table, the button does nothing.
    if (world().room_index("O_MENU_GANADORES") >= 0) world().goto_room("O_MENU_GANADORES");
}

void WinnerArrow::act() {
    double& n = globals_of(*this).ganadores[0];
    n = stepped_winner(n, by());
}

int O_RIGTH_WINNERS::picture() const { return spr::S_RIGTH_WINNERS; }
int O_LEFT_WINNERS::picture() const { return spr::S_LEFT_WINNERS; }

int O_GANADOR_01::picture() const { return spr::S_GANADOR_01; }

void O_GANADOR_01::on_step() {
    if (const int p = whole_picture(globals_of(*this).ganadores[0])) image_index = p - 1;
}

}  // namespace ritmo
