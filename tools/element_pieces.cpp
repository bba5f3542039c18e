#include "tools/element_pieces.h"

#include <algorithm>
#include <cmath>

namespace ritmo {

namespace {

constexpr int cell = 50;
constexpr int ceiling_under = 50, floor_top = 400;
constexpr int on_floor = floor_top - cell;
// The pad that emits particles as it stands, and the spikes its throw carries the body
// over: two, which the throw clears at the slowest speed a course runs a piece at.
constexpr int pad_spikes_from = 100, pad_spikes = 2;

int snap(double x) { return static_cast<int>(std::lround(x / cell)) * cell; }

// Triggers of one cell from the ceiling to the floor.
void trigger_column(SectionLevel& l, const char* kind, int x) {
    for (int y = ceiling_under; y < floor_top; y += cell) l.put(kind, x, y);
}

// Portals 200 px tall, two of them from the ceiling to the floor.
void portal_column(SectionLevel& l, const char* kind, int x) {
    l.put(kind, x, 150);
    l.put(kind, x, 300);
}

// Spikes on the floor on each beat from a beat after x0 to a beat before x1.
void beat_spikes(SectionLevel& l, const PieceSpan& s) {
    for (double x = s.x0 + s.beat_px; x + s.beat_px <= s.x1 + 1e-9; x += s.beat_px) l.put("OBJ_25_HAZARD", snap(x), on_floor);
}

}  // namespace

void mini_piece(SectionLevel& l, const PieceSpan& s) {
    portal_column(l, "OBJ_42_SIZE_025", s.x0);
    beat_spikes(l, s);
    portal_column(l, "OBJ_43_SIZE_050", s.x1);
}

void mirror_piece(SectionLevel& l, const PieceSpan& s) {
    trigger_column(l, "OBJ_60_MIRROR_ON", s.x0);
    l.put("OBJ_25_HAZARD", snap((s.x0 + s.x1) / 2.0), on_floor);
    trigger_column(l, "OBJ_59_MIRROR_OFF", s.x1);
}

void angle_piece(SectionLevel& l, const PieceSpan& s) {
    trigger_column(l, "OBJ_61_VIEW_ANGLE_1", s.x0);
    l.put("OBJ_25_HAZARD", snap((s.x0 + s.x1) / 2.0), on_floor);
    trigger_column(l, "OBJ_68_VIEW_ANGLE_8", s.x1);
}

void moving_piece(SectionLevel& l, const PieceSpan& s) {
    l.put("O_PATH_01", s.x0, on_floor);
    for (int i = 0; i < pad_spikes; ++i) l.put("OBJ_25_HAZARD", s.x0 + pad_spikes_from + i * cell, on_floor);
    l.put("O_ENE_04_new", snap(std::max(s.x0 + 2 * s.beat_px, s.x1 - s.beat_px)), on_floor);
}

}  // namespace ritmo
