// engine/motion/contact.h
// The move into contact: along a direction until the next place is taken.
#pragma once

#include <algorithm>

#include "engine/base/angles.h"

namespace ritmo {

// How far a move into contact goes when it is given no bound of its own.
inline constexpr double unbounded_contact_reach = 1000;

// Moves from (x, y) along `direction` by up to `max` (0 or less: 1000) in steps of one
// unit, the last one shorter, and stops before the first step onto a place that
// `free(x, y)` says is taken. From a place that is taken already nothing moves. Each step
// taken goes to `move_to(x, y)` at once, since the next test may depend on where the
// mover stands.
template <class Free, class MoveTo>
void move_contact(double x, double y, double direction, double max, Free&& free, MoveTo&& move_to) {
    if (max <= 0) max = unbounded_contact_reach;
    if (!free(x, y)) return;
    const double dx = lengthdir_x(1, direction), dy = lengthdir_y(1, direction);
    double done = 0;
    while (done < max) {
        const double part = std::min(1.0, max - done);
        const double nx = x + dx * part, ny = y + dy * part;
        if (!free(nx, ny)) break;
        x = nx;
        y = ny;
        move_to(x, y);
        done += part;
    }
}

}  // namespace ritmo
