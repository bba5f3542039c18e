#include "tools/terrain.h"

#include <algorithm>

namespace ritmo {

namespace {

// Far fewer instances for the step to wake, cull and test than a block a cell, and the
// same surface to run, land and die on.
constexpr int longest_run = 10;

std::string block(int x, int y, int cells, int rows) {
    std::string s = "instance OBJ_0_SOLID " + std::to_string(x) + " " + std::to_string(y);
    if (cells > 1) s += " xscale=" + std::to_string(cells);
    if (rows > 1) s += " yscale=" + std::to_string(rows);
    return s + "\n";
}

}  // namespace

Terrain::Terrain(int width)
    : width_(std::max(0, width)),
      floor_(static_cast<std::size_t>((width_ + cell - 1) / cell), 0),
      ceiling_(floor_.size(), 0),
      shallow_(floor_.size(), 0) {}

int Terrain::column(int x) const {
    return std::clamp(x / cell, 0, std::max(0, static_cast<int>(floor_.size()) - 1));
}

void Terrain::reach(int width) {
    if (width <= width_) return;
    width_ = width;
    floor_.resize(static_cast<std::size_t>((width_ + cell - 1) / cell), 0);
    ceiling_.resize(floor_.size(), 0);
    shallow_.resize(floor_.size(), 0);
}

void Terrain::set_floor(int x0, int x1, int cells) {
    reach(x1);
    for (int x = std::max(0, x0); x < x1; x += cell) floor_[static_cast<std::size_t>(x / cell)] = cells;
}

void Terrain::set_shallow(int x0, int x1) {
    reach(x1);
    for (int c = std::max(0, x0) / cell; c < (x1 + cell - 1) / cell; ++c) shallow_[static_cast<std::size_t>(c)] = 1;
}

void Terrain::set_ceiling(int x0, int x1, int cells) {
    reach(x1);
    for (int x = std::max(0, x0); x < x1; x += cell) ceiling_[static_cast<std::size_t>(x / cell)] = std::max(0, cells);
}

int Terrain::floor_cells(int x) const { return floor_.empty() ? 0 : floor_[static_cast<std::size_t>(column(x))]; }
int Terrain::ceiling_cells(int x) const { return ceiling_.empty() ? 0 : ceiling_[static_cast<std::size_t>(column(x))]; }
int Terrain::floor_top(int x) const { return base_floor - cell * std::max(0, floor_cells(x)); }
int Terrain::ceiling_bottom(int x) const { return ceiling_row + cell * ceiling_cells(x); }

int Terrain::highest_floor(int x0, int x1) const {
    int top = floor_top(x0);
    for (int x = x0; x < x1; x += cell) top = std::min(top, floor_top(x));
    return top;
}

int Terrain::lowest_ceiling(int x0, int x1) const {
    int bottom = ceiling_bottom(x0);
    for (int x = x0; x < x1; x += cell) bottom = std::max(bottom, ceiling_bottom(x));
    return bottom;
}

std::string Terrain::instances() const {
    std::string text;
    const int n = static_cast<int>(floor_.size());
    // Runs of columns of one height, at most `longest_run` long.
    auto runs = [&](const std::vector<int>& heights, auto&& emit) {
        for (int c = 0; c < n;) {
            int e = c;
            while (e < n && e - c < longest_run && heights[static_cast<std::size_t>(e)] == heights[static_cast<std::size_t>(c)]) ++e;
            emit(c * cell, e - c, heights[static_cast<std::size_t>(c)]);
            c = e;
        }
    };
    // The floor's lower row the whole way but where the floor is shallow, under pits too,
    // and over it each run of the floor's height down to that row; a pit's spikes line the
    // lower row.
    runs(shallow_, [&](int x, int cells, int shallow) {
        if (!shallow) text += block(x, base_floor + cell, cells, 1);
    });
    runs(floor_, [&](int x, int cells, int h) {
        if (h == pit) {
            // One block deep, its bottom lined with short spikes: a fall there kills before
            // the body could leave the room, which would count as the level's end.
            for (int i = 0; i < cells; ++i)
                text += "instance OBJ_29_HAZARD " + std::to_string(x + i * cell) + " " +
                        std::to_string(base_floor + cell / 2) + "\n";
            return;
        }
        const int top = base_floor - cell * h;
        text += block(x, top, cells, h + 1);
    });
    // A ceiling the whole way: a body that left the room by its top would end the level.
    runs(ceiling_, [&](int x, int cells, int h) { text += block(x, 0, cells, 1 + h); });
    return text;
}

}  // namespace ritmo
