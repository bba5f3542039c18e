// engine/collide/grid.h
// Broad phase for collisions and region queries: boxes hashed into square cells. It
// only finds candidates (every box that overlaps or touches the query); the exact
// answer is shapes_overlap or shape_contains on the candidates.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/collide/shape.h"

namespace ritmo {

class SpatialGrid {
public:
    explicit SpatialGrid(double cell = 128);

    void clear();
    // An id inserted twice counts once, covering both boxes.
    void insert(std::uint32_t id, const Box& b);

    // Both queries replace the contents of `out` with each candidate id once, in
    // ascending order.
    void query(const Box& b, std::vector<std::uint32_t>& out) const;
    void query_point(double x, double y, std::vector<std::uint32_t>& out) const;

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint32_t id;
        Box box;
    };
    struct CellRange {
        std::int64_t x0, y0, x1, y1;
        // As a double: a box across the whole hashable range would overflow 64 bits.
        double count() const { return (double(x1 - x0) + 1) * (double(y1 - y0) + 1); }
    };

    bool cell_range(const Box& b, CellRange& r) const;
    void collect(const Box& b, std::vector<std::uint32_t>& out) const;
    static std::uint64_t key(std::int64_t cx, std::int64_t cy);

    double cell_;
    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;  // entry indices
    std::vector<std::uint32_t> oversized_;  // entries too large (or too far out) to hash
};

}  // namespace ritmo
