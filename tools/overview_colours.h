// tools/overview_colours.h
// The level overview's colour for each element family: every element a level places is a
// rectangle of its family's colour there, the triggers too, which play leaves undrawn.
#pragma once

#include "game/state/elements.h"
#include "tools/picture.h"

namespace ritmo::overview {

inline constexpr Rgb solid{138, 143, 153}, hazard{224, 60, 60}, portal{182, 92, 255}, teleport{40, 190, 180},
    speed{60, 208, 112}, orb{255, 215, 0}, pad{255, 140, 26}, trigger{74, 144, 226}, coin{255, 226, 90},
    level_end{255, 255, 255}, save{170, 235, 240};

// The family colour of a kind; false for what the picture leaves out (the player, the
// level's services).
inline bool family_colour(int kind, Rgb& out) {
    const Element* e = element_row_of(kind);
    if (!e) return false;
    switch (e->family) {
        case Family::solid: out = solid; break;
        case Family::hazard: out = hazard; break;
        case Family::teleport: out = teleport; break;
        case Family::gravity_portal: case Family::mode_portal: case Family::size_portal: case Family::vehicle_portal:
            out = portal;
            break;
        case Family::speed: out = speed; break;
        case Family::orb: out = orb; break;
        case Family::pad: out = pad; break;
        case Family::zoom: case Family::direction_portal: case Family::view_trigger: case Family::background_trigger:
        case Family::colour_trigger: case Family::spawn_trigger:
            out = trigger;
            break;
        case Family::coin: case Family::uncounted_coin: out = coin; break;
        case Family::level_end: out = level_end; break;
        case Family::save_point: case Family::checkpoint: out = save; break;
        case Family::pickup: case Family::laser_trigger: return false;
    }
    return true;
}

}  // namespace ritmo::overview
