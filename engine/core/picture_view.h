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

// How far past its shape's bounds a sprite's picture may reach. The picture is the frame's
// rectangle and the shape the mask's, scaled and turned alike about the origin, so every
// point of the picture lies within the frame's margin round the mask (along x plus along
// y, scaled) of a point of the shape; a pixel more for the rounding of the corners.
inline double picture_reach(const SpriteInfo& info, double xscale, double yscale) {
    const double dx = std::max({0.0, info.mask.left, info.width - info.mask.right});
    const double dy = std::max({0.0, info.mask.top, info.height - info.mask.bottom});
    return dx * std::fabs(xscale) + dy * std::fabs(yscale) + 1;
}

// Whether a sprite drawn over a shape with these bounds shows nothing in an unturned view.
inline bool picture_out_of_view(const Box& bounds, const SpriteInfo& info, double xscale, double yscale,
                                const View& v) {
    const double m = picture_reach(info, xscale, yscale);
    return bounds.right + m < v.x || bounds.left - m > v.x + v.width || bounds.bottom + m < v.y ||
           bounds.top - m > v.y + v.height;
}

// Where the picture may show: the bounds widened by the reach, so that a view that meets
// this box (edges included) is one the test above may find the sprite showing in, and any
// other is not. A reach that is not a number widens it without end.
inline Box picture_box(const Box& bounds, const SpriteInfo& info, double xscale, double yscale) {
    double m = picture_reach(info, xscale, yscale);
    if (std::isnan(m)) m = INFINITY;
    return Box{bounds.left - m, bounds.top - m, bounds.right + m, bounds.bottom + m};
}

}  // namespace ritmo
