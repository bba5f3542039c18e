#include "tools/vehicle_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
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

// The later bodies keep their constants at 30 steps per second, where the run covers
// twice the ground in their moves: a body made at its portals settles within some 300 px,
// so the first obstacle stands 600 px on, and each stretch of spikes is followed by as
// much room again before the next, the legacy cube's obstacles 700 px apart (a jump of
// its at 30 carries it some 540 px). Each obstacle begins on a beat.
constexpr int body_settle = 600;
constexpr int body_stretch = 400;
constexpr int legacy_apart = 700;
// The voider's last stretch under the floor runs on this far past the cube's portals, so
// that the voider crosses them on top.
constexpr int voider_run_on = 6 * cell;

// The first beat's place at or after x, on a cell.
int beat_at_or_after(const VehicleSpan& s, double x) {
    return snap(s.x0 + std::ceil((x - s.x0) / s.beat_px - 1e-9) * s.beat_px);
}

// Where up to `count` stretches of spikes begin, the first `body_settle` past the portals,
// each on a beat at least `apart` after the one before, the last of them `room` clear of
// the section's end.
std::vector<int> stretch_starts(const VehicleSpan& s, int count, int apart, int room) {
    std::vector<int> out;
    for (double x = s.x0 + body_settle; static_cast<int>(out.size()) < count;) {
        const int at = std::max(beat_at_or_after(s, x), snap(x));
        if (at + room > s.x1) break;
        out.push_back(at);
        x = at + apart;
    }
    return out;
}

// Spikes from x0 on, `body_stretch` long, on the floor or on the other side.
void stretch(SectionLevel& l, int x0, int x1, bool floor, void (SectionLevel::*other)(int, int)) {
    if (floor) l.floor_spikes(x0, x1);
    else (l.*other)(x0, x1);
}

// Stretches on the floor and under the ceiling in turn, the floor's first: the spider
// shoots to the other side before each. Three, five when dense.
void spider(SectionLevel& l, const VehicleSpan& s) {
    const int count = 3 + 2 * dense_steps(s.density, 1);
    bool floor = true;
    for (int x : stretch_starts(s, count, 2 * body_stretch, body_stretch + run_out)) {
        stretch(l, x, x + body_stretch, floor, &SectionLevel::ceiling_spikes);
        floor = !floor;
    }
}

// Stretches on the floor's top and hanging under it in turn, the top's first: the voider
// passes through the floor before each. The last stretch lies under the floor and runs
// on past the cube's portals, so that the voider leaves on top. Four, six when dense.
void voider(SectionLevel& l, const VehicleSpan& s) {
    const int count = 4 + 2 * dense_steps(s.density, 1);
    std::vector<int> starts = stretch_starts(s, count, 2 * body_stretch, body_stretch);
    if (starts.size() % 2 == 1) starts.pop_back();
    bool floor = true;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 == starts.size() ? s.x1 + voider_run_on : starts[i] + body_stretch;
        stretch(l, starts[i], end, floor, &SectionLevel::under_floor_spikes);
        floor = !floor;
    }
}

// Spikes to jump by its own jump; a jump pad just before spikes, whose throw carries it
// over; a jump orb over a run of spikes longer than its jump at 60, met on the way down;
// a colour trigger on the floor; the old robot portal standing on the floor, which the
// running legacy cube meets and leaves as the robot; spikes for the robot's boost. When
// dense, a second pair of spikes before the pad.
void legacy_cube(SectionLevel& l, const VehicleSpan& s) {
    constexpr int robot_spikes_from = 500, robot_spikes = 3 * cell;
    const int pairs = 1 + dense_steps(s.density, 1);
    const int count = pairs + 4;
    const std::vector<int> at = stretch_starts(s, count, legacy_apart, robot_spikes_from + robot_spikes + run_out);
    if (static_cast<int>(at.size()) < count) return;
    int i = 0;
    for (; i < pairs; ++i) l.floor_spikes(at[i], at[i] + 2 * cell);
    l.put("OBJ_115_PAD_JUMP", at[i], floor_top - cell);
    l.floor_spikes(at[i] + 2 * cell, at[i] + 4 * cell);
    ++i;
    l.floor_spikes(at[i], at[i] + 6 * cell);
    l.put("OBJ_99_ORB_JUMP", at[i] + 160, 300);
    ++i;
    l.put("OBJ_137_COLOR_12", at[i], floor_top - cell);
    ++i;
    // Standing on the floor: the two portals' lower place.
    l.put("OBJ_79_OLD_ROBOT_PORTAL", at[i], 300);
    l.floor_spikes(at[i] + robot_spikes_from, at[i] + robot_spikes_from + robot_spikes);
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
    // Room for their stretches with a beat's slack before each.
    {Vehicle::spider, SPIDER, "OBJ_SPIDER_PORTAL", 4000, 1600}, {Vehicle::voider, VOIDER, "OBJ_VOIDER_PORTAL", 4400, 2200},
    {Vehicle::legacy_cube, OLD_CUBE, "OBJ_OLD_CUBE_PORTAL", 5200, 1000},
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

std::optional<std::pair<int, int>> shallow_floor(Vehicle v, const VehicleSpan& s) {
    if (v != Vehicle::voider) return std::nullopt;
    return std::pair{s.x0, s.x1 + voider_run_on};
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
        case Vehicle::spider: spider(l, s); break;
        case Vehicle::voider: voider(l, s); break;
        case Vehicle::legacy_cube: legacy_cube(l, s); break;
        default: break;
    }
    // Whatever height the vehicle leaves at, it leaves as the cube, and with gravity set
    // back: the ball and the swing turn it over as they go, and a cube left under the
    // ceiling would pass over everything after.
    l.portal_column("OBJ_73_CUBE_PORTAL", s.x1);
    l.portal_column("OBJ_38_GRAVITY_NORMAL", s.x1 + 2 * cell);
}

}  // namespace ritmo
