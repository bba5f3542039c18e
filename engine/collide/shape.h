// engine/collide/shape.h
// Collision shapes: an instance's mask rectangle placed by its origin, scaled and turned.
// place_free, place_meeting, instance_place, move_contact_solid and the pointer tests
// all ask these functions, so every part of the game agrees on what touches what.
#pragma once

#include <array>

namespace ritmo {

// Axis-aligned, right and bottom exclusive.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// In sprite pixels from the sprite's top-left corner; right and bottom exclusive, so a
// full 32x32 sprite is {0, 0, 32, 32}.
struct MaskRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct Shape {
    bool empty = true;         // no shape: a scale of 0, an empty mask or no sprite
    bool axis_aligned = true;  // turned by a multiple of 90 degrees (or not at all)
    // World corners, going round the rectangle: the mask's (left, top), (right, top),
    // (right, bottom), (left, bottom) after mirroring, so corner[0] to corner[1] is
    // always the shape's own "right" direction and corner[0] to corner[3] its "down".
    std::array<double, 2> corner[4] = {};
    Box bounds;                // what region queries and the state dump's "bbox" use
};

// Angles are degrees, counter-clockwise on a screen whose y grows downward: a point
// (dx, dy) from the origin turns to (dx cos a + dy sin a, -dx sin a + dy cos a).
// Negative scales mirror the rectangle about the origin. A scale of 0, an empty mask or
// a value that is not a finite number gives an empty shape.
Shape make_shape(const MaskRect& mask, double xorigin, double yorigin, double x, double y,
                 double xscale, double yscale, double angle_deg);

// A shape before it is placed: the mask's corners scaled and turned about the origin, kept
// as the terms make_shape adds to a position, so that placing it at (x, y) gives exactly
// make_shape's shape there. An instance that only moves keeps its frame.
struct ShapeFrame {
    bool empty = true;   // no shape wherever it is placed
    bool axis_aligned = true;
    // For each corner: dx cos a, dy sin a, dx sin a and dy cos a.
    std::array<double, 4> terms[4] = {};
};
ShapeFrame shape_frame(const MaskRect& mask, double xorigin, double yorigin, double xscale, double yscale,
                       double angle_deg);
Shape place_shape(const ShapeFrame& frame, double x, double y);

// What a frame tells without its turn worked out: whether it is empty, and a length that
// no corner of the frame, at any angle, lies further than from the place along either
// axis (0 when empty).
struct FrameExtent {
    bool empty = true;
    double reach = 0;
};
FrameExtent frame_extent(const MaskRect& mask, double xorigin, double yorigin, double xscale, double yscale,
                         double angle_deg);

// True when the interiors intersect by more than the real tolerance: a body standing
// exactly on a floor does not overlap it, the same body one pixel lower does.
bool shapes_overlap(const Shape& a, const Shape& b);

// Left and top edges count as inside, right and bottom as outside (for a turned shape,
// the same rule in the shape's own frame).
bool shape_contains(const Shape& s, double px, double py);

// The same edge rule as shapes_overlap.
bool box_overlaps(const Box& a, const Box& b);
// 0 when the boxes overlap or touch, else the Euclidean gap between their nearest edges.
double box_distance(const Box& a, const Box& b);

}  // namespace ritmo
