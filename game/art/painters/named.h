// game/art/painters/named.h
// Painters made for one sprite each; their lines in painters.def tie each to its name.
#pragma once

#include "game/art/painters/canvas.h"

namespace ritmo::paint {

// One frame to paint: a cleared canvas of the sprite's size, the frame's number
// (wrapped into the sprite's frames) and how many frames the sprite has.
struct Frame {
    Canvas& c;
    double w, h;
    int frame, frames;
};

void curtain_open(Frame& f);
void curtain_close(Frame& f);
void solid_white(Frame& f);
void flag_frame(Frame& f);       // frame 0 the Spanish flag, frame 1 the English one
void language_title(Frame& f);
void splash_logo(Frame& f);

}  // namespace ritmo::paint
