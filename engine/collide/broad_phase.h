// engine/collide/broad_phase.h
// The world's broad phase: one box per id in a grid of square cells laid over the room,
// kept from step to step and moved when a box changes. Like SpatialGrid it only finds
// candidates (every box that overlaps or touches the query, widened by a little more than
// the real tolerance); the exact answer is shapes_overlap or shape_contains on them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/collide/shape.h"

namespace ritmo {

class BroadPhase {
public:
    explicit BroadPhase(double cell = 96);

    // Empties it and lays the cells over a room of this size. Boxes outside the room fall
    // into its edge cells, so they are still found, only less quickly.
    void reset(double width, double height);
    // Puts the id's box in (or moves it); a box with a NaN edge is taken out instead, as
    // it can overlap nothing.
    void set(std::uint32_t id, const Box& b);
    void remove(std::uint32_t id);
    bool has(std::uint32_t id) const { return id < entries_.size() && entries_[id].in; }
    const Box& box(std::uint32_t id) const { return entries_[id].box; }   // when has(id)
    std::size_t size() const { return count_; }

    // Replaces the contents of `out` with each candidate id once, in no particular order.
    void query(const Box& b, std::vector<std::uint32_t>& out) const;
    // Whether a box is a candidate for a query, by the same rule.
    static bool candidate(const Box& box, const Box& query);

private:
    struct Entry {
        Box box;
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;   // cells it is listed in
        bool in = false;
        bool oversized = false;   // kept in its own list, not in the cells
        std::uint32_t member = 0;   // its place in members_
    };
    struct Range {
        std::int32_t x0, y0, x1, y1;
        double count() const { return (double(x1 - x0) + 1) * (double(y1 - y0) + 1); }
    };

    Range range_of(const Box& b) const;
    std::int32_t column(double x) const;
    std::int32_t row(double y) const;
    // The candidates from the held cells of the range, the oversized boxes first. False
    // (with `out` partly filled) when the cells list more than `budget` ids.
    bool query_cells(const Box& q, const Range& r, std::size_t budget, std::vector<std::uint32_t>& out) const;
    void unlist(std::uint32_t id, Entry& e);
    void list(std::uint32_t id, Entry& e);

    double base_cell_;
    double cell_;   // base_cell_, or larger for a vast room
    // Its inverse: a box's cells by a product, not a quotient. Any mapping that never
    // decreases along an axis finds every box a query overlaps, as long as boxes and
    // queries go through the same one.
    double per_cell_ = 1;
    std::int32_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::uint32_t>> cells_;
    // A bit for each cell that holds a box, in the cells' order: a query over a long strip
    // of the room (a cull's region) steps over the empty stretches a word at a time.
    std::vector<std::uint64_t> occupied_;
    void mark(std::size_t cell, bool held) {
        const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
        if (held) occupied_[cell >> 6] |= bit;
        else occupied_[cell >> 6] &= ~bit;
    }
    std::vector<std::uint32_t> oversized_;
    std::vector<Entry> entries_;
    // The ids in, side by side: a query over more cells than there are boxes looks at
    // these, however many ids were ever given out.
    std::vector<std::uint32_t> members_;
    std::size_t count_ = 0;
    // A query meets an id listed in several cells once.
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t query_mark_ = 0;
};

}  // namespace ritmo
