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

// The walker's pen: a block of two cells each side of three cells it walks in.
constexpr int pen_wall = 2 * cell, pen_room = 3 * cell;
// The falling walkway ends two beats before the piece does, to land from it.
constexpr int walkway_run_out = 2;

int snap(double x) { return static_cast<int>(std::lround(x / cell)) * cell; }

// How far the camera's piece holds the view, in px.
constexpr int held_view = 4 * cell;

// Triggers of one cell from the ceiling to the floor.
void trigger_column(SectionLevel& l, const char* kind, int x) {
    for (int y = ceiling_under; y < floor_top; y += cell) l.put(kind, x, y);
}

// A spike on the floor on the beat half-way.
void middle_spike(SectionLevel& l, const PieceSpan& s) { l.put("OBJ_25_HAZARD", snap((s.x0 + s.x1) / 2.0), on_floor); }

// Spikes on the floor on each beat from a beat after x0 to a beat before x1.
void beat_spikes(SectionLevel& l, const PieceSpan& s) {
    for (double x = s.x0 + s.beat_px; x + s.beat_px <= s.x1 + 1e-9; x += s.beat_px) l.put("OBJ_25_HAZARD", snap(x), on_floor);
}

// A view trigger's column at x0, its undoing at x1, and a spike between.
void view_piece(SectionLevel& l, const PieceSpan& s, const char* on, const char* off) {
    trigger_column(l, on, s.x0);
    middle_spike(l, s);
    trigger_column(l, off, s.x1);
}

}  // namespace

void mini_piece(SectionLevel& l, const PieceSpan& s) {
    l.portal_column("OBJ_42_SIZE_025", s.x0);
    beat_spikes(l, s);
    l.portal_column("OBJ_43_SIZE_050", s.x1);
}

void mirror_piece(SectionLevel& l, const PieceSpan& s) { view_piece(l, s, "OBJ_60_MIRROR_ON", "OBJ_59_MIRROR_OFF"); }

void angle_piece(SectionLevel& l, const PieceSpan& s) { view_piece(l, s, "OBJ_61_VIEW_ANGLE_1", "OBJ_68_VIEW_ANGLE_8"); }

void moving_piece(SectionLevel& l, const PieceSpan& s) {
    l.put("O_PATH_01", s.x0, on_floor);
    for (int i = 0; i < pad_spikes; ++i) l.put("OBJ_25_HAZARD", s.x0 + pad_spikes_from + i * cell, on_floor);
    l.put("O_ENE_04_new", snap(std::max(s.x0 + 2 * s.beat_px, s.x1 - s.beat_px)), on_floor);
}

void zoom_piece(SectionLevel& l, const PieceSpan& s) {
    trigger_column(l, "OBJ_50_ZOOM_3", s.x0);
    middle_spike(l, s);
    trigger_column(l, "OBJ_52_ZOOM_4", snap(s.x0 + 0.75 * (s.x1 - s.x0)));
    trigger_column(l, "OBJ_45_ZOOM_1", s.x1);
}

void spin_piece(SectionLevel& l, const PieceSpan& s) { view_piece(l, s, "OBJ_70_VIEW_SPIN_INC", "OBJ_68_VIEW_ANGLE_8"); }

void camera_piece(SectionLevel& l, const PieceSpan& s) {
    trigger_column(l, "OBJ_55_FREE_FLIGHT_ON", s.x0);
    // The view held over the jump, from two cells before the spike to two after it: held
    // much longer, the body would run out of it.
    const int spike = snap((s.x0 + s.x1) / 2.0);
    trigger_column(l, "OBJ_58_FREE_VIEW_OFF", spike - held_view / 2);
    middle_spike(l, s);
    trigger_column(l, "OBJ_57_FREE_VIEW_ON", spike + held_view / 2);
    trigger_column(l, "OBJ_56_FREE_FLIGHT_OFF", s.x1);
}

void falling_piece(SectionLevel& l, const PieceSpan& s) {
    const int end = snap(s.x1 - walkway_run_out * s.beat_px);
    for (int x = s.x0; x < end; x += cell) l.put("object393", x, on_floor);
    l.put("OBJ_25_HAZARD", snap((s.x0 + end) / 2.0), on_floor - cell);
}

void walker_piece(SectionLevel& l, const PieceSpan& s) {
    for (int x = s.x0; x < s.x0 + pen_wall; x += cell) {
        l.put("OBJ_0_SOLID", x, on_floor);
        l.put("OBJ_0_SOLID", x + pen_wall + pen_room, on_floor);
    }
    // The walker's picture stands on its centre.
    l.put("O_ENE_ESP_01", s.x0 + pen_wall + pen_room / 2, on_floor + cell / 2);
}

}  // namespace ritmo
