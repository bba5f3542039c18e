// tools/element_pieces.h
// Pieces of a course for the element families that change the body's size, the view's
// mirror, angle, spin, zoom and camera, and the element objects that move as they stand,
// walk or fall: each laid from x0
// to x1 in the course's corridor (a floor row whose top is at 400, a ceiling row whose
// underside is at 50), its triggers in columns from the ceiling to the floor so that
// whatever height the body passes at it meets them.
#pragma once

#include "tools/sections.h"

namespace ritmo {

struct PieceSpan {
    int x0 = 0, x1 = 0;
    double beat_px = 300;   // px the run covers in a beat
};

// The smallest size from x0 to x1, a spike to jump on each beat between.
void mini_piece(SectionLevel& l, const PieceSpan& span);
// The picture mirrored from x0 to x1, a spike on the beat half-way.
void mirror_piece(SectionLevel& l, const PieceSpan& span);
// The view turned to 25 degrees from x0, upright again at x1, a spike on the beat half-way.
void angle_piece(SectionLevel& l, const PieceSpan& span);
// A jump pad that emits particles as it stands, throwing the body over two spikes, then a
// turning saw to jump two beats on.
void moving_piece(SectionLevel& l, const PieceSpan& span);

// The view zoomed far out (0.7) from x0, close in (1.6) from three quarters on, and at
// its plain size from x1; a spike on the beat half-way.
void zoom_piece(SectionLevel& l, const PieceSpan& span);
// The view spinning from x0, upright again at x1, a spike on the beat half-way.
void spin_piece(SectionLevel& l, const PieceSpan& span);
// The camera following the body's height whatever it rides from x0 to x1, and holding
// its x over the jump of a spike on the beat half-way, two cells either side of it.
void camera_piece(SectionLevel& l, const PieceSpan& span);
// A walkway of blocks that fall once stood on, a spike on it on the beat half-way.
void falling_piece(SectionLevel& l, const PieceSpan& span);
// A pen of two blocks with a walking enemy between them, to jump from block to block.
void walker_piece(SectionLevel& l, const PieceSpan& span);

// The px each piece takes with its run-out; the course rounds it up to whole beats.
inline constexpr int mini_length = 1200, view_piece_length = 900, moving_length = 900;
inline constexpr int falling_length = 1200, walker_length = 600;

}  // namespace ritmo
