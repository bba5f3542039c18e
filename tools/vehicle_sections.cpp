#include "tools/vehicle_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/packs.h"

namespace ritmo {

namespace {

constexpr int cell = 50;
constexpr int ceiling_under = 50;    // the ceiling row's underside
constexpr int floor_top = 400;       // the floor row's top
// Where the obstacles begin after the vehicle's portals: the new body settles first.
constexpr int settle = 300;
// Room before the cube's portals with nothing in it but the spikes along the corridor.
constexpr int run_out = 250;

const char* block = "OBJ_0_SOLID";
const char* spike = "OBJ_25_HAZARD";

int snap(double x) { return static_cast<int>(std::lround(x / cell)) * cell; }

// Cells of `kind` at x from y0 down to y1 (y1 excluded).
void column(SectionLevel& l, const char* kind, int x, int y0, int y1) {
    for (int y = y0; y < y1; y += cell) l.put(kind, x, y);
}

// The beats' places from `from` to `to`, `every` beats apart, each on a cell.
std::vector<int> beat_places(const VehicleSpan& s, double from, double to, int every) {
    std::vector<int> out;
    const double pitch = s.beat_px * every;
    for (double x = s.x0 + std::ceil((from - s.x0) / s.beat_px - 1e-9) * s.beat_px; x < to; x += pitch)
        out.push_back(snap(x));
    return out;
}

int dense_steps(double density, int most) { return static_cast<int>(std::lround(std::clamp(density, 0.0, 1.0) * most)); }

// The ship and the UFO: spikes along the floor and under the ceiling, towers from the
// floor and from the ceiling in turn on the beats of the first part, then the corridor
// narrowing in two steps to the gap that the density leaves.
void flyer(SectionLevel& l, const VehicleSpan& s, bool ufo) {
    const int inner0 = s.x0 + 2 * cell, inner1 = s.x1 - cell;
    l.floor_spikes(inner0, inner1);
    l.ceiling_spikes(inner0, inner1);
    const int narrow_from = snap(s.x0 + (s.x1 - s.x0) * 0.55);
    const int narrow_to = s.x1 - run_out;
    // Towers of two cells, three when dense, one cell wide, two when dense; a beat apart
    // when dense, two beats when gentle.
    const int cells = 2 + dense_steps(s.density, 1);
    const int wide = 1 + dense_steps(s.density, 1);
    bool from_floor = true;
    for (int x : beat_places(s, s.x0 + settle + (ufo ? s.beat_px : 0), narrow_from - 2 * cell, s.density >= 0.5 ? 1 : 2)) {
        for (int w = 0; w < wide; ++w) {
            if (from_floor) column(l, block, x + w * cell, floor_top - cells * cell, floor_top);
            else column(l, block, x + w * cell, ceiling_under, ceiling_under + cells * cell);
        }
        from_floor = !from_floor;
    }
    // The narrowing: a first step of one cell from each side, then the density's own.
    const int deepest = 1 + dense_steps(s.density, ufo ? 0 : 1);
    for (int x = narrow_from; x < narrow_to; x += cell) {
        const int depth = x < narrow_from + 3 * cell ? 1 : deepest;
        column(l, block, x, floor_top - depth * cell, floor_top);
        column(l, block, x, ceiling_under, ceiling_under + depth * cell);
    }
    if (s.gravity && !ufo) {
        // Gravity turned over for the towers' stretch, set back before the narrowing.
        l.portal_column("OBJ_39_GRAVITY_REVERSED", s.x0 + 3 * cell);
        l.portal_column("OBJ_38_GRAVITY_NORMAL", narrow_from - 2 * cell);
    }
}

// The ball between two floors: a raised floor and a lowered ceiling, spikes on one and
// then on the other, each run ending where the next begins, so that the ball changes
// sides before every run; the first run lies on the floor, where the ball starts.
void ball(SectionLevel& l, const VehicleSpan& s) {
    const int inner0 = s.x0 + 2 * cell, inner1 = s.x1 - cell;
    for (int x = inner0; x < inner1; x += cell) {
        l.put(block, x, floor_top - cell);
        l.put(block, x, ceiling_under);
    }
    const int every = s.density >= 0.5 ? 1 : 2;
    bool on_floor = true;
    const std::vector<int> places = beat_places(s, s.x0 + settle, inner1 - run_out, every);
    // Gentle runs leave two cells bare between them; dense ones leave none.
    const int bare = 2 - dense_steps(s.density, 2);
    for (int x : places) {
        const int length = std::max(2, snap(s.beat_px * every) / cell - bare);
        for (int c = 0; c < length && x + c * cell < inner1 - run_out + 2 * cell; ++c)
            l.put(spike, x + c * cell, on_floor ? floor_top - 2 * cell : ceiling_under + cell);
        on_floor = !on_floor;
    }
}

// The swing between spikes along the floor and under the ceiling, through walls of spikes
// whose openings stand high and low in turn; the opening narrows with the density.
void swing(SectionLevel& l, const VehicleSpan& s) {
    const int inner0 = s.x0 + 2 * cell, inner1 = s.x1 - cell;
    l.floor_spikes(inner0, inner1);
    l.ceiling_spikes(inner0, inner1);
    const int top = ceiling_under + cell, bottom = floor_top - cell;   // the spikes' inner edges
    // 200 px, 150 when dense: openings of 150 and 100 px leave the automatic player's
    // search no run within its budget in a special level's course.
    const int opening = 200 - cell * dense_steps(s.density, 1);
    bool high = true;
    for (int x : beat_places(s, s.x0 + settle + s.beat_px, inner1 - run_out, s.density >= 0.5 ? 1 : 2)) {
        if (high) column(l, spike, x, top + opening, bottom);
        else column(l, spike, x, top, bottom - opening);
        high = !high;
    }
}

// The wave's zigzag: teeth from the floor and from the ceiling in turn on the beats, longer
// with the density, so that the wave climbs and dives between each two; with gravity, a
// stretch turned over in the middle third, each portal between two teeth.
void wave(SectionLevel& l, const VehicleSpan& s) {
    const int length = s.x1 - s.x0;
    std::vector<int> portals;
    if (s.gravity) portals = {snap(s.x0 + length / 3.0), snap(s.x0 + 2 * length / 3.0)};
    const int reach = cell * dense_steps(s.density, 1);
    const int floor_tooth_top = 250 - reach, ceiling_tooth_bottom = 200 + reach;
    const int every = s.beat_px >= 250 ? 1 : 2;
    bool floor_side = true;
    for (int x : beat_places(s, s.x0 + 400, s.x1 - run_out, every)) {
        bool near = false;
        for (int p : portals) near = near || std::abs(x + cell / 2 - p) < s.beat_px * every / 2;
        if (near) continue;
        if (floor_side) column(l, block, x, floor_tooth_top, floor_top);
        else column(l, block, x, ceiling_under, ceiling_tooth_bottom);
        floor_side = !floor_side;
    }
    if (!portals.empty()) {
        l.portal("OBJ_39_GRAVITY_REVERSED", portals[0]);
        l.portal("OBJ_38_GRAVITY_NORMAL", portals[1]);
    }
}

// The robot over gaps: platforms one or two cells high on the floor, the gaps between
// them lined with spikes, wider with the density; the first platform a step to jump up.
void robot(SectionLevel& l, const VehicleSpan& s) {
    const int gap = cell * (2 + dense_steps(s.density, 1));
    const int every = s.density >= 0.5 ? 1 : 2;
    const std::vector<int> places = beat_places(s, s.x0 + settle, s.x1 - run_out - 2 * cell, every);
    int high = 1;
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        const int from = places[i], to = places[i + 1] - gap;
        for (int x = from; x < to; x += cell) column(l, block, x, floor_top - high * cell, floor_top);
        for (int x = std::max(from, to); x < places[i + 1]; x += cell) l.put(spike, x, floor_top - cell);
        high = s.density >= 0.5 ? 3 - high : 1;
    }
}

struct Row {
    Vehicle vehicle;
    unsigned element;            // its family bit
    const char* portal;
    double least, per_density;   // the section's length, px
};

constexpr Row rows[] = {
    {Vehicle::ship, SHIP, "OBJ_72_SHIP_PORTAL", 1600, 800},   {Vehicle::ufo, UFO, "OBJ_74_UFO_PORTAL", 1600, 800},
    {Vehicle::ball, BALL, "OBJ_76_BALL_PORTAL", 1600, 400},   {Vehicle::swing, SWING, "OBJ_78_SWING_PORTAL", 1600, 800},
    {Vehicle::robot, ROBOT, "OBJ_75_ROBOT_PORTAL", 1600, 400}, {Vehicle::wave, WAVE, "OBJ_77_WAVE_PORTAL", 1600, 800},
};


const Row* row_of(Vehicle v) {
    for (const Row& r : rows)
        if (r.vehicle == v) return &r;
    return nullptr;
}

}  // namespace

std::vector<Vehicle> sectioned_vehicles() { return listed_vehicles(~0u); }

std::vector<Vehicle> listed_vehicles(unsigned elements) {
    std::vector<Vehicle> out;
    for (const Row& r : rows)
        if (elements & r.element) out.push_back(r.vehicle);
    return out;
}

int vehicle_section_length(Vehicle v, double density) {
    const Row* r = row_of(v);
    return r ? static_cast<int>(std::lround(r->least + r->per_density * std::clamp(density, 0.0, 1.0))) : 0;
}

void vehicle_section(SectionLevel& l, Vehicle v, const VehicleSpan& s) {
    const Row* r = row_of(v);
    if (!r) return;
    l.portal_column(r->portal, s.x0);
    switch (v) {
        case Vehicle::ship: flyer(l, s, false); break;
        case Vehicle::ufo: flyer(l, s, true); break;
        case Vehicle::ball: ball(l, s); break;
        case Vehicle::swing: swing(l, s); break;
        case Vehicle::wave: wave(l, s); break;
        case Vehicle::robot: robot(l, s); break;
        default: break;
    }
    // Whatever height the vehicle leaves at, it leaves as the cube, and with gravity set
    // back: the ball and the swing turn it over as they go, and a cube left under the
    // ceiling would pass over everything after.
    l.portal_column("OBJ_73_CUBE_PORTAL", s.x1);
    l.portal_column("OBJ_38_GRAVITY_NORMAL", s.x1 + 2 * cell);
}

}  // namespace ritmo
