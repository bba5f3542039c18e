// engine/core/picture_view.h
// Whether a sprite can show in view 0: the one test that a sprite's own drawing and the
// drawing's order both make.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/collide/shape.h"
#include "engine/core/room.h"
#include "engine/draw/sprites.h"

namespace ritmo {

// Whether a sprite drawn over a shape with these bounds shows nothing in an unturned view:
// the picture may reach past its collision rectangle, so its whole size is allowed for.
inline bool picture_out_of_view(const Box& bounds, const SpriteInfo& info, double xscale, double yscale,
                                const View& v) {
    const double m = (info.width + info.height) * std::max(std::fabs(xscale), std::fabs(yscale));
    return bounds.right + m < v.x || bounds.left - m > v.x + v.width || bounds.bottom + m < v.y ||
           bounds.top - m > v.y + v.height;
}

}  // namespace ritmo
