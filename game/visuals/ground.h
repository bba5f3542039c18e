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

// The tint of the ground: the tile palette entry g.color[1], which the background tinter
// gives the front tile layer, in a room that has a tinter; white in any other room.
Colour ground_tint(World& w);

// False for the elements play does not draw: the triggers, and whatever is made under one.
bool drawn_in_play(int kind);

}  // namespace ritmo
