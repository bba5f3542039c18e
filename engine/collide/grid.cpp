#include "engine/collide/grid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/real.h"

namespace ritmo {

namespace {

// Candidates are found with closed boxes widened by a little more than the tolerance
// that shape_contains allows past a left or top edge, so the broad phase never drops
// an instance that the exact test would accept.
constexpr double slack = 4 * real_tolerance;

// A box covering more cells than this (a zone laid over the whole screen, a scale gone
// wild) is kept in one list that every query scans, instead of in thousands of cells.
constexpr double max_cells_per_entry = 256;

// Cell numbers stay in 32 bits so that two of them pack into one key; a box further
// out than that is treated as oversized rather than cast out of range.
constexpr double max_cell_number = 2147483647.0;

// clear() keeps the emptied cells for the next fill, since the same cells come back
// step after step; past this many it frees them so a long scroll does not pile them up.
constexpr std::size_t kept_cells = 8192;

bool closed_overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Box widened(const Box& b) {
    return {b.left - slack, b.top - slack, b.right + slack, b.bottom + slack};
}

}  // namespace

SpatialGrid::SpatialGrid(double cell) : cell_(cell) {
    // A cell size that is not a positive number would put every box in one cell or none.
    if (!(cell_ > 0) || !std::isfinite(cell_)) cell_ = 128;
}

void SpatialGrid::clear() {
    entries_.clear();
    oversized_.clear();
    if (cells_.size() > kept_cells) {
        cells_.clear();
        return;
    }
    for (auto& [k, list] : cells_) list.clear();
}

std::uint64_t SpatialGrid::key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

// False when the box is not a finite, ordered box within hashable range.
bool SpatialGrid::cell_range(const Box& b, CellRange& r) const {
    const double x0 = std::floor(b.left / cell_), y0 = std::floor(b.top / cell_);
    const double x1 = std::floor(b.right / cell_), y1 = std::floor(b.bottom / cell_);
    for (double v : {x0, y0, x1, y1})
        if (!(std::fabs(v) <= max_cell_number)) return false;  // also rejects NaN
    if (x1 < x0 || y1 < y0) return false;
    r = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0), static_cast<std::int64_t>(x1),
         static_cast<std::int64_t>(y1)};
    return true;
}

void SpatialGrid::insert(std::uint32_t id, const Box& b) {
    // A box with a NaN edge can overlap nothing; keeping it out spares every query.
    if (std::isnan(b.left) || std::isnan(b.top) || std::isnan(b.right) || std::isnan(b.bottom))
        return;
    assert(entries_.size() < UINT32_MAX);
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({id, b});
    CellRange r;
    if (!cell_range(b, r) || r.count() > max_cells_per_entry) {
        oversized_.push_back(index);
        return;
    }
    for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
        for (std::int64_t cx = r.x0; cx <= r.x1; ++cx) cells_[key(cx, cy)].push_back(index);
}

void SpatialGrid::collect(const Box& q, std::vector<std::uint32_t>& out) const {
    out.clear();
    auto consider = [&](std::uint32_t index) {
        const Entry& e = entries_[index];
        if (closed_overlap(e.box, q)) out.push_back(e.id);
    };
    CellRange r;
    // A query wider than the grid's filled cells (a region over the whole room) is
    // cheaper as one pass over the entries than as a walk over mostly empty cells.
    const bool walk_cells =
        cell_range(q, r) && r.count() <= static_cast<double>(cells_.size());
    if (walk_cells) {
        for (std::uint32_t index : oversized_) consider(index);
        for (std::int64_t cy = r.y0; cy <= r.y1; ++cy)
            for (std::int64_t cx = r.x0; cx <= r.x1; ++cx) {
                const auto it = cells_.find(key(cx, cy));
                if (it == cells_.end()) continue;
                for (std::uint32_t index : it->second) consider(index);
            }
    } else {
        for (std::uint32_t index = 0; index < entries_.size(); ++index) consider(index);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void SpatialGrid::query(const Box& b, std::vector<std::uint32_t>& out) const {
    collect(widened(b), out);
}

void SpatialGrid::query_point(double x, double y, std::vector<std::uint32_t>& out) const {
    collect(widened(Box{x, y, x, y}), out);
}

}  // namespace ritmo
