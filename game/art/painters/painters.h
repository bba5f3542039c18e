// game/art/painters/painters.h
// Every sprite's frames, drawn by our own code: there is no art on disk. A sprite's
// painter (its column in sprites.def) has one line in painters.def that says what draws
// it: a painter made for it (named.h), which has its own colours, or one of the looks
// below, drawn in the colour (and, for the badge, the mark) that the sprite's row gives
// after the painter. Nothing is read from a sprite's name.
//
// The looks share one style: a dark outline, a bright fill lit from the top, and a
// lighter inner detail. Icon sprites (a cube, a ship, a ball...) paint each frame in a
// colour and face pattern of its own, so the choices in the icon kit differ at a glance.
#pragma once

#include <string_view>

#include "engine/draw/sprites.h"
#include "game/art/painters/canvas.h"

// Windows' <process.h>, which the threads of the standard library and SDL bring in there,
// names a spawn mode P_OVERLAY, as the game names a painter: it is taken in first, and
// that name dropped, so the painters' table and the sprite rows keep the painter's.
#ifdef _WIN32
#include <process.h>
#undef P_OVERLAY
#endif

namespace ritmo {

// How a sprite's frames are painted: the painter column of sprites.def.
enum Painter : int {
    P_NONE,
#define PAINTER(name, how) name,
#include "game/art/painters/painters.def"
#undef PAINTER
};

// The painter's name as painters.def spells it ("P_NONE" for 0); "" for a number it lacks.
std::string_view painter_name(int painter);

// The looks a painter can have.
enum class Look {
    cube, ship, ball, ufo, wave, robot, spider, swing,   // icons: one colour and pattern per frame
    hazard, saw, orb, pad, portal, block, block_row, block_row_front, button, arrow, arrow_left, star, coin, lock, background, logo, dot, bar,
    generic,
};
// The look the sprite's painter line names; the badge (generic) for a sprite with no
// painter, with a painter of its own or with a number painters.def lacks.
Look look_of(const SpriteInfo& sprite);

// Draws frame `frame` (wrapped into the sprite's frames) onto the canvas, cleared first.
// The look is laid out on the canvas's size, which is normally the sprite's; a sprite
// with no pixels gets nothing drawn.
void paint_sprite_frame(const SpriteInfo& sprite, int frame, paint::Canvas& canvas);

}  // namespace ritmo
