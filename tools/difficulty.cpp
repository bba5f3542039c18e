#include "tools/difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/autoplay.h"
#include "tools/recipes.h"

namespace ritmo {

namespace {

const std::vector<DifficultyRow>& rows() {
    static const std::vector<DifficultyRow> table = {
#define PACK(...)
#define DIFFICULTY(NAME, TAPS_LEAST, TAPS_MOST, WINDOW, P10_LEAST, P10_MOST, VEHICLES_LEAST, VEHICLES_MOST, PIECES) \
    DifficultyRow{#NAME, TAPS_LEAST, TAPS_MOST, WINDOW, P10_LEAST, P10_MOST, VEHICLES_LEAST, VEHICLES_MOST, PIECES},
#include "tools/packs.def"
#undef DIFFICULTY
#undef PACK
    };
    return table;
}

// A small slack for the floating figures at a band's edges.
constexpr double slack = 1e-9;

}  // namespace

std::span<const DifficultyRow> difficulty_rows() { return rows(); }

TapsBand taps_band(const DifficultyRow& row, double along) {
    const double a = std::clamp(along, 0.0, 1.0), half = (row.taps_most - row.taps_least) / 2;
    return {row.taps_least + a * half, row.taps_least + (a + 1) * half};
}

const DifficultyRow& difficulty_of(const Pack& pack) {
    for (const DifficultyRow& r : rows())
        if (std::string(r.pack) == pack.name) return r;
    return rows().front();
}

int least_window(const DifficultyRow& row, int fps) {
    return std::max(2, fps == 30 ? (row.window + 1) / 2 : row.window);
}

namespace {

// The window of a press with the later presses planned again: the steps at which a player
// may press and still complete the level. The one place that reads it: the figures'
// windows are what it gives, of every press, a vehicle's too (with every other press kept
// where it stands, a vehicle's path is a chain of presses whose windows are a step or two;
// planned again, each has the room a player has).
int press_window(const ChoiceWindow& c) { return c.true_width(); }

}  // namespace

Figures measure_figures(const AutoplayResult& run, const std::vector<bool>& vehicle, int fps, double course_seconds) {
    Figures f;
    std::vector<int> widths;
    for (const ChoiceWindow& c : run.choices) widths.push_back(press_window(c));
    std::sort(widths.begin(), widths.end());
    if (!widths.empty()) {
        f.narrowest = widths.front();
        f.p10 = widths[widths.size() / 10];
    }
    const double seconds = course_seconds > 0 ? course_seconds : static_cast<double>(run.steps) / fps;
    f.taps_per_second = seconds > 0 ? static_cast<double>(run.choices.size()) / seconds : 0;
    if (run.steps > 0) {
        const long carried = std::count(vehicle.begin(), vehicle.end(), true);
        f.vehicle_share = static_cast<double>(carried) / run.steps;
    }
    return f;
}

std::string outside_row(const Figures& f, const DifficultyRow& row, double along, int fps, bool with_vehicle) {
    char buf[200];
    const int window = least_window(row, fps);
    if (f.narrowest > 0 && f.narrowest < window) {
        std::snprintf(buf, sizeof buf, "its narrowest window is %d steps, the %s row asks for %d", f.narrowest,
                      row.pack, window);
        return buf;
    }
    if (fps != 60) return "";
    const TapsBand taps = taps_band(row, along);
    if (f.taps_per_second < taps.least - slack || f.taps_per_second > taps.most + slack) {
        std::snprintf(buf, sizeof buf, "%.2f taps a second, the %s row asks for %.2f to %.2f here", f.taps_per_second,
                      row.pack, taps.least, taps.most);
        return buf;
    }
    if (f.p10 > 0 && (f.p10 < row.p10_least || f.p10 > row.p10_most)) {
        std::snprintf(buf, sizeof buf, "its windows' 10th percentile is %d steps, the %s row asks for %d to %d", f.p10,
                      row.pack, row.p10_least, row.p10_most);
        return buf;
    }
    if (with_vehicle && (f.vehicle_share < row.vehicles_least - slack || f.vehicle_share > row.vehicles_most + slack)) {
        std::snprintf(buf, sizeof buf, "a vehicle carries %.0f%% of the play, the %s row asks for %.0f%% to %.0f%%",
                      100 * f.vehicle_share, row.pack, 100 * row.vehicles_least, 100 * row.vehicles_most);
        return buf;
    }
    return "";
}

}  // namespace ritmo
