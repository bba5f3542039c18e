#include "engine/draw/draw_list.h"

#include <algorithm>
#include <cmath>

namespace ritmo {

namespace {

// A NaN depth would break the ordering the sort relies on (and std::sort may then read
// out of bounds), so it is drawn as depth 0.
double usable_depth(double depth) { return std::isnan(depth) ? 0.0 : depth; }

}  // namespace

void DrawList::clear() {
    commands_.clear();
    layer_ = Layer::world;
    depth_ = 0;
    next_order_ = 0;
}

void DrawList::set_depth(double depth) { depth_ = usable_depth(depth); }

void DrawList::add(Layer layer, double depth, DrawWhat what) {
    commands_.push_back(DrawCommand{layer, usable_depth(depth), next_order_++, std::move(what)});
}

std::vector<const DrawCommand*> DrawList::sorted() const {
    std::vector<const DrawCommand*> out;
    out.reserve(commands_.size());
    for (const DrawCommand& c : commands_) out.push_back(&c);
    std::sort(out.begin(), out.end(), [](const DrawCommand* a, const DrawCommand* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->order < b->order;
    });
    return out;
}

}  // namespace ritmo
