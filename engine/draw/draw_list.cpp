/*
 * Resets the command list and builds its render order as pointers into commands_, so a sorted
 * result holds only until the list is next added to or cleared.
 */
#include "engine/draw/draw_list.h"

#include <algorithm>

namespace ritmo {

void DrawList::clear() {
    commands_.clear();
    layer_ = Layer::world;
    depth_ = 0;
    next_order_ = 0;
}

std::vector<const DrawCommand*> DrawList::sorted() const {
    std::vector<const DrawCommand*> out;
    out.reserve(commands_.size());
    for (const DrawCommand& c : commands_) out.push_back(&c);
    std::sort(out.begin(), out.end(), [](const DrawCommand* a, const DrawCommand* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->depth != b->depth) return a->depth > b->depth;
        // Unique issue numbers settle ties, which std::sort alone would leave in unspecified
        // order.
        return a->order < b->order;
    });
    return out;
}

}  // namespace ritmo
