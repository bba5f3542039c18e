#include "engine/collide/broad_phase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/base/real.h"

namespace ritmo {

namespace {

// Queries are widened by a little more than the tolerance that shape_contains allows past
// a left or top edge, so the broad phase never drops an instance the exact test accepts.
constexpr double slack = 4 * real_tolerance;

// A box over more cells than this (a zone laid over the whole room, a scale gone wild)
// goes in one list that every query looks through, instead of in hundreds of cells.
constexpr double max_cells_per_entry = 64;

// The cells of a vast room are made larger rather than more numerous.
constexpr double max_cells = 1 << 20;

bool closed_overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool has_nan(const Box& b) { return std::isnan(b.left) || std::isnan(b.top) || std::isnan(b.right) || std::isnan(b.bottom); }

}  // namespace

BroadPhase::BroadPhase(double cell) : base_cell_(cell), cell_(cell) {
    if (!(base_cell_ > 0) || !std::isfinite(base_cell_)) base_cell_ = 128;
    reset(0, 0);
}

void BroadPhase::reset(double width, double height) {
    double cell = base_cell_;
    auto cells_for = [](double length, double c) {
        return std::isfinite(length) && length > 0 ? std::ceil(length / c) : 1.0;
    };
    while (cells_for(width, cell) * cells_for(height, cell) > max_cells) cell *= 2;
    columns_ = static_cast<std::int32_t>(std::max(1.0, cells_for(width, cell)));
    rows_ = static_cast<std::int32_t>(std::max(1.0, cells_for(height, cell)));
    cell_ = cell;
    per_cell_ = 1 / cell;
    const std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    if (count == cells_.size()) {
        // As many cells as before (a restore in the same room, again and again in a
        // search): only the held ones have anything to empty.
        for (std::size_t w = 0; w < occupied_.size(); ++w)
            for (std::uint64_t bits = occupied_[w]; bits; bits &= bits - 1)
                cells_[(w << 6) + static_cast<std::size_t>(std::countr_zero(bits))].clear();
        std::fill(occupied_.begin(), occupied_.end(), 0);
    } else {
        cells_.assign(count, {});
        occupied_.assign((count + 63) / 64, 0);
    }
    oversized_.clear();
    entries_.clear();
    members_.clear();
    seen_.clear();
    count_ = 0;
}

namespace {
// The whole part of v clamped to [0, last], without a call to floor: the whole part of v
// is above 0 just when v is at least 1, and at least `last` just when v is, and between
// the two it is what dropping the fraction gives.
std::int32_t cell_index(double v, std::int32_t last) {
    if (!(v >= 1)) return 0;   // also a NaN, which only a query can bring
    return v >= last ? last : static_cast<std::int32_t>(v);
}
}  // namespace

std::int32_t BroadPhase::column(double x) const { return cell_index(x * per_cell_, columns_ - 1); }

std::int32_t BroadPhase::row(double y) const { return cell_index(y * per_cell_, rows_ - 1); }

BroadPhase::Range BroadPhase::range_of(const Box& b) const {
    return Range{column(b.left), row(b.top), column(b.right), row(b.bottom)};
}

void BroadPhase::unlist(std::uint32_t id, Entry& e) {
    if (e.oversized) {
        auto it = std::find(oversized_.begin(), oversized_.end(), id);
        if (it != oversized_.end()) {
            *it = oversized_.back();
            oversized_.pop_back();
        }
        return;
    }
    for (std::int32_t cy = e.y0; cy <= e.y1; ++cy)
        for (std::int32_t cx = e.x0; cx <= e.x1; ++cx) {
            const std::size_t at = static_cast<std::size_t>(cy) * columns_ + cx;
            std::vector<std::uint32_t>& cell = cells_[at];
            auto it = std::find(cell.begin(), cell.end(), id);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
                if (cell.empty()) mark(at, false);
            }
        }
}

void BroadPhase::list(std::uint32_t id, Entry& e) {
    if (e.oversized) {
        oversized_.push_back(id);
        return;
    }
    for (std::int32_t cy = e.y0; cy <= e.y1; ++cy)
        for (std::int32_t cx = e.x0; cx <= e.x1; ++cx) {
            const std::size_t at = static_cast<std::size_t>(cy) * columns_ + cx;
            cells_[at].push_back(id);
            mark(at, true);
        }
}

void BroadPhase::set(std::uint32_t id, const Box& b) {
    if (has_nan(b)) {
        remove(id);
        return;
    }
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    const Range r = range_of(b);
    const bool oversized = r.count() > max_cells_per_entry;
    if (e.in && e.oversized == oversized && (oversized || (r.x0 == e.x0 && r.y0 == e.y0 && r.x1 == e.x1 && r.y1 == e.y1))) {
        e.box = b;   // still in the same cells
        return;
    }
    if (e.in) {
        unlist(id, e);
    } else {
        ++count_;
        e.member = static_cast<std::uint32_t>(members_.size());
        members_.push_back(id);
    }
    e.box = b;
    e.in = true;
    e.oversized = oversized;
    e.x0 = r.x0, e.y0 = r.y0, e.x1 = r.x1, e.y1 = r.y1;
    list(id, e);
}

void BroadPhase::remove(std::uint32_t id) {
    if (!has(id)) return;
    Entry& e = entries_[id];
    unlist(id, e);
    e.in = false;
    --count_;
    const std::uint32_t last = members_.back();
    members_[e.member] = last;
    entries_[last].member = e.member;
    members_.pop_back();
}

bool BroadPhase::candidate(const Box& box, const Box& b) {
    return !has_nan(b) && closed_overlap(box, Box{b.left - slack, b.top - slack, b.right + slack, b.bottom + slack});
}

void BroadPhase::query(const Box& b, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (count_ == 0 || has_nan(b)) return;
    const Box q{b.left - slack, b.top - slack, b.right + slack, b.bottom + slack};
    const Range r = range_of(q);
    if (r.count() > static_cast<double>(count_)) {
        // A query over more cells than there are boxes: a region over much of the room.
        // Where its cells are full, one pass over the boxes is cheaper (their lists hold
        // more than the boxes, a box in several cells being met in each); where they are
        // mostly empty (a cull's strip beside the view, where little is awake), the held
        // cells are. The cells are tried first when their bits are fewer words than
        // there are boxes, and given up for the pass once they have met as many listings.
        const double words = (double(r.y1 - r.y0) + 1) * (double(r.x1 - r.x0) / 64 + 2);
        if (words >= static_cast<double>(count_) || !query_cells(q, r, count_, out)) {
            out.clear();
            for (std::uint32_t id : members_)
                if (closed_overlap(entries_[id].box, q)) out.push_back(id);
        }
        return;
    }
    query_cells(q, r, SIZE_MAX, out);
}

bool BroadPhase::query_cells(const Box& q, const Range& r, std::size_t budget, std::vector<std::uint32_t>& out) const {
    if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
    if (++query_mark_ == 0) {   // the marks wrapped round: start them afresh
        std::fill(seen_.begin(), seen_.end(), 0);
        query_mark_ = 1;
    }
    if (oversized_.size() > budget) return false;
    budget -= oversized_.size();
    for (std::uint32_t id : oversized_)
        if (closed_overlap(entries_[id].box, q)) out.push_back(id);
    for (std::int32_t cy = r.y0; cy <= r.y1; ++cy) {
        // The held cells of the row's stretch, in order, a word of the bits at a time.
        const std::size_t first = static_cast<std::size_t>(cy) * columns_ + r.x0;
        const std::size_t last = static_cast<std::size_t>(cy) * columns_ + r.x1;
        for (std::size_t w = first >> 6; w <= last >> 6; ++w) {
            std::uint64_t bits = occupied_[w];
            if (w == first >> 6) bits &= ~std::uint64_t{0} << (first & 63);
            if (w == last >> 6 && (last & 63) != 63) bits &= (std::uint64_t{1} << ((last & 63) + 1)) - 1;
            while (bits) {
                const std::size_t at = (w << 6) + static_cast<std::size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                const std::vector<std::uint32_t>& cell = cells_[at];
                if (cell.size() > budget) return false;
                budget -= cell.size();
                for (std::uint32_t id : cell) {
                    if (seen_[id] == query_mark_) continue;
                    seen_[id] = query_mark_;
                    if (closed_overlap(entries_[id].box, q)) out.push_back(id);
                }
            }
        }
    }
    return true;
}

}  // namespace ritmo
