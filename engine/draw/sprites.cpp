/*
 * Stores sprites in a vector whose positions are their indices, with a map from name to index
 * beside it, and turns animation positions into frame numbers.
 */
#include "engine/draw/sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/base/portable_math.h"

namespace ritmo {

int SpriteRegistry::add(SpriteInfo info) {
    info.frames = std::max(1, info.frames);
    info.width = std::max(0, info.width);
    info.height = std::max(0, info.height);
    const int index = static_cast<int>(sprites_.size());
    // Has to come before the move below, which takes the name away.
    by_name_.try_emplace(info.name, index);
    sprites_.push_back(std::move(info));
    return index;
}

int SpriteRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

int frame_to_show(double image_index, int frames) {
    if (frames <= 1 || !std::isfinite(image_index)) return 0;
    double f = math::fmod(std::floor(image_index), static_cast<double>(frames));
    // fmod keeps the sign, so index -1 of 4 frames gives -1 and becomes 3.
    if (f < 0) f += frames;
    return std::clamp(static_cast<int>(f), 0, frames - 1);
}

}  // namespace ritmo
