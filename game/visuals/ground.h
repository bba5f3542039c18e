// game/visuals/ground.h
// How the level's ground and its markers show in play. A block is drawn as its picture
// once a cell, never stretched, in the tint of the level's front tiles, and where it
// meets the room's bottom (or top) edge it goes on to the view's edge, so a view zoomed
// out past the room never shows empty space under the floor. The triggers (zoom, view,
// colour, background, spawn) are left out of play's drawing: only the editor room shows
// them. All of it is drawing only: no field of any instance changes.
#pragma once

#include "engine/draw/colour.h"

namespace ritmo {

class World;

// Gives the world the drawers of the block pictures and of the triggers' pictures.
void give_ground_drawers(World& w);

// While a background tinter is in the room (from its creation to its room's end) the
// ground takes the tint of the front tiles, the tile palette entry g.color[1]; in any
// other room it keeps its picture's colours. The tinter says when.
void tint_ground(World& w, bool tinted);

// The front tiles' tint of the saved default palette entry, 4, which nearly every level
// is played in: the ground's rows are also painted in it, so that the usual tint costs the
// drawing nothing (a tint given at drawing time is a colour modulation of every pixel).
inline constexpr Colour front_tint_painted = make_colour_rgb(255, 0, 255);

// False for the elements play does not draw: the triggers, and whatever is made under one.
bool drawn_in_play(int kind);

}  // namespace ritmo
